#include "database/DatabaseWindow.h"

#include "platform/BinaryFile.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WaitCursor.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace database {

using platform::ui::placeTwips;

void fillNameList(platform::ui::ListBox* list)
{
    platform::ui::WaitCursor hourglass;
    list->setRedraw(false);
    recordfiles::ApdRecord r;
    for (std::int32_t i = 1; i <= recordfiles::Current.Database_Record_Count; ++i) {
        recordfiles::readRecordAt(recordfiles::Database_File(), i, r);
        list->AddItem(r.PrimaryName.text());
    }
    list->setRedraw(true);
}

platform::ui::TwipsGeometry mainWindowTwips()
{
    if (QWidget* main = forms::ownerWindow())
        return platform::ui::geometryTwips(main);
    return {};
}

void placeTwips(QWidget* window, int left, int top)
{
    const platform::ui::TwipsGeometry own = platform::ui::geometryTwips(window);
    platform::ui::setGeometryTwips(window, { left, top, own.Width, own.Height });
}

platform::ui::TextBox* newTextBox(
    QWidget* parent, const QString& name, int maxLength, int visibleChars, bool centred, int index)
{
    platform::ui::TextBox* t = platform::ui::addTextBox(parent, name, maxLength);
    if (index >= 0)
        t->setProperty("Index", index);
    if (centred)
        t->setAlignment(Qt::AlignHCenter);
    const QFontMetrics fm(t->font());
    // The widest digits and capitals are wider than the average character.
    t->setFixedWidth(fm.horizontalAdvance(QString(visibleChars, QLatin1Char('0'))) + 14);
    return t;
}

QPushButton* newButton(QWidget* parent, const QString& name, const QString& caption, int index)
{
    QPushButton* b = platform::ui::addButton(parent, name, caption);
    if (index >= 0)
        b->setProperty("Index", index);
    b->setAutoDefault(false);
    return b;
}

void addStepButtons(QWidget* window, QBoxLayout* row, std::array<QPushButton*, 2>& buttons)
{
    for (int i = 0; i < 2; ++i) {
        buttons[i] = newButton(
            window, QStringLiteral("cmdPreviousNext"), i == 0 ? QStringLiteral("<") : QStringLiteral(">"), i);
        buttons[i]->setFixedWidth(buttons[i]->sizeHint().height() + 8);
        row->addWidget(buttons[i]);
    }
}

QGridLayout* newFixedGrid(QWidget* window)
{
    auto* grid = new QGridLayout(window);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    return grid;
}

} // namespace database
