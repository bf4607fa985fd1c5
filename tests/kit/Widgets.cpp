/*
 * Finds widgets and menu items by object name among the application's top-level windows, then
 * reads them, acts on them or measures their texts. Most readers and actions look the name up
 * afresh at each call, so a test holds no pointer that a closed window could leave dangling.
 * Actions end with processEvents(), so that what they set off has a chance to run before the test
 * looks at the result. The layout part works differently: it takes a window, walks its widgets and
 * compares the room each text needs with the room its control has.
 */
#include "tests/kit/Widgets.h"

#include "platform/UiServices.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GlyphFont.h"
#include "platform/ui/Printer.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cmath>
#include <gtest/gtest.h>

namespace kit {

// ---------------------------------------------------------------- finding and reading

bool isUnloaded(const QObject* o)
{
    // The mark is looked for on the object itself and on every parent, so a control counts as
    // unloaded as soon as its window does. A null object gives false.
    for (; o; o = o->parent())
        if (o->property("calvorinUnloaded").toBool())
            return true;
    return false;
}

QWidget* findWidget(const QString& name)
{
    const auto tops = QApplication::topLevelWidgets();
    // Windows are compared before any of their children, so a window wins over a control of the
    // same name elsewhere.
    for (QWidget* top : tops)
        if (top->objectName() == name && !isUnloaded(top))
            return top;
    for (QWidget* top : tops) {
        if (isUnloaded(top))
            continue;
        const auto found = top->findChildren<QWidget*>(name);
        for (QWidget* w : found)
            if (!isUnloaded(w))
                return w;
    }
    return nullptr;
}

QAction* findAction(const QString& name)
{
    // An owned window is a child of the main window: the search below the main window also
    // meets the items of windows unloaded and not yet deleted, which are passed over.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (isUnloaded(top))
            continue;
        for (QAction* a : top->findChildren<QAction*>(name))
            if (!isUnloaded(a))
                return a;
    }
    return nullptr;
}

// The failure recorded here does not end the test, so callers must still handle the null pointer.
static QWidget* required(const QString& name)
{
    QWidget* w = findWidget(name);
    if (!w)
        ADD_FAILURE() << "no window or control named " << name.toStdString();
    return w;
}

QString text(const QString& name)
{
    QWidget* w = required(name);
    if (!w)
        return {};
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        return t->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return s->text();
    // Controls that are none of the Qt classes above are asked for a property named Text; a widget
    // without one gives its window title.
    const QVariant v = w->property("Text");
    if (v.isValid())
        return v.toString();
    return w->windowTitle();
}

bool checked(const QString& name)
{
    // A widget hides a menu item of the same name: the action is looked up only when no widget is
    // found. A widget that is not a button gives false without a failure.
    if (QWidget* w = findWidget(name)) {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->isChecked();
    } else if (QAction* a = findAction(name)) {
        return a->isChecked();
    } else {
        ADD_FAILURE() << "no control or menu item named " << name.toStdString();
    }
    return false;
}

int value(const QString& name)
{
    // A missing control gives 0 after the recorded failure, since the cast of a null pointer is
    // null too. So does a control without a Value property, but with no failure.
    QWidget* w = required(name);
    if (auto* s = qobject_cast<QSpinBox*>(w))
        return s->value();
    return w ? w->property("Value").toInt() : 0;
}

bool isVisible(const QString& name)
{
    if (QWidget* w = findWidget(name))
        return w->isVisible();
    // A name found nowhere gives false without a failure, so a false result does not prove that
    // the item exists.
    if (QAction* a = findAction(name))
        return a->isVisible();
    return false;
}

bool isEnabled(const QString& name)
{
    if (QWidget* w = findWidget(name))
        return w->isEnabled();
    if (QAction* a = findAction(name))
        return a->isEnabled();
    return false;
}

// ---------------------------------------------------------------- acting

void typeInto(const QString& name, const QString& text, bool clearFirst)
{
    QWidget* w = required(name);
    if (!w)
        return;
    // With this focus reason a line edit does not select its text by itself, as it does when
    // reached by Tab; without clearFirst the keys therefore go in at the cursor.
    w->setFocus(Qt::OtherFocusReason);
    if (clearFirst)
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    if (clearFirst && !text.isEmpty())
        QTest::keyClick(w, Qt::Key_Delete);
    QTest::keyClicks(w, text);
    processEvents();
}

void pressKey(const QString& name, int key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget* w = required(name)) {
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w, Qt::Key(key), modifiers);
        processEvents();
    }
}

void click(const QString& name)
{
    // The click returns only when the handlers have run. If one of them opens a modal dialog,
    // whatever answers it (a UiScript, a WhenTrue) must be in place before this call.
    QWidget* w = required(name);
    if (!w)
        return;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->click(); // works offscreen and on hidden parents, like a real click's handler
    else
        QTest::mouseClick(w, Qt::LeftButton);
    processEvents();
}

void trigger(const QString& actionName)
{
    QAction* a = findAction(actionName);
    if (!a) {
        ADD_FAILURE() << "no menu item named " << actionName.toStdString();
        return;
    }
    a->trigger();
    processEvents();
}

void openMenuOf(const QString& actionName)
{
    QAction* a = findAction(actionName);
    if (!a) {
        ADD_FAILURE() << "no menu item named " << actionName.toStdString();
        return;
    }
    // An action can belong to several holders, such as a menu and a tool bar; only the menus are
    // told. The signal is emitted without showing the menu, so no popup is left open to block the
    // test.
    for (QObject* holder : a->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            emit menu->aboutToShow();
    processEvents();
}

QString gridCell(const QString& gridName, int row, int col)
{
    QWidget* w = required(gridName);
    if (!w)
        return {};
    QString result;
    // The method is called by name, so any widget with an invokable TextMatrix(int, int) will do.
    // The connection must be direct for the result to be filled in when the call returns.
    if (!QMetaObject::invokeMethod(
            w, "TextMatrix", Qt::DirectConnection, Q_RETURN_ARG(QString, result), Q_ARG(int, row), Q_ARG(int, col)))
        ADD_FAILURE() << gridName.toStdString() << " is not a grid";
    return result;
}

void setPrinterPdf(const QString& pdfPath)
{
    platform::printerOutputFile() = pdfPath;
}

bool printerScaleIsDefault()
{
    const platform::ui::Printer& p = platform::ui::printer();
    // Pixels become twips at 1440 to the inch: 4800 pixels at 600 dots per inch are 4800 * 1440 /
    // 600 = 11520.
    const double wide = p.pagePixels().width() * 1440 / p.resolution();
    const double high = p.pagePixels().height() * 1440 / p.resolution();
    return p.ScaleLeft == 0 && p.ScaleTop == 0 && std::fabs(p.ScaleWidth - wide) < 1e-6
        && std::fabs(p.ScaleHeight - high) < 1e-6;
}

void processEvents()
{
    // The limit of 10 ms keeps a steady stream of events, such as a timer of interval 0, from
    // holding the test here.
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::sendPostedEvents();
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    // Events already due run before the first look, so their effect counts at once. The condition
    // can be called many times and should have no side effects.
    processEvents();
    return condition() || QTest::qWaitFor(condition, timeoutMs);
}

WhenTrue::WhenTrue(std::function<bool()> condition, std::function<void()> action)
    : timer_(std::make_unique<QTimer>())
{
    // A timer of interval 0 fires at each pass of the event loop, including a nested loop the
    // program runs itself.
    timer_->setInterval(0);
    QObject::connect(timer_.get(), &QTimer::timeout, [this, condition, action] {
        if (condition()) {
            // The timer stops before the action runs: an action that enters an event loop of its
            // own would otherwise be started again from inside.
            timer_->stop();
            action();
        }
    });
    timer_->start();
}

// Defined here because the header only declares QTimer, and deleting it through the unique_ptr
// needs the full class.
WhenTrue::~WhenTrue() = default;

bool grab(const QString& name, const QString& pngPath)
{
    QWidget* w = findWidget(name);
    if (!w)
        return false;
    // Under a window manager a window is mapped, framed and drawn a moment after it shows.
    if (QWindow* window = w->window()->windowHandle())
        (void)QTest::qWaitForWindowExposed(window);
    processEvents();
    return w->grab().save(pngPath, "PNG");
}

// ---------------------------------------------------------------- layout

namespace {

QString describe(const QWidget* w, const QString& text, QSizeF need, QSize has)
{
    // Needs are rounded up, so a text 80.2 wide in a control of 80 reads "needs 81, has 80" and
    // not two equal numbers.
    return QStringLiteral("%1: \"%2\" needs %3 x %4, has %5 x %6")
        .arg(w->objectName(), text)
        .arg(std::ceil(need.width()))
        .arg(std::ceil(need.height()))
        .arg(has.width())
        .arg(has.height());
}

// A button's caption as drawn: the mnemonic ampersands are not shown.
QString shownCaption(QString text)
{
    // A doubled ampersand stands for a real one and is parked as a control character while the
    // single ones go: "&Save && Close" becomes "Save & Close".
    text.replace(QLatin1String("&&"), QChar(0x1F));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1F), QLatin1Char('&'));
    return text;
}

void checkGrid(const platform::ui::FlexGrid* grid, QStringList& out)
{
    const QHeaderView* header = grid->horizontalHeader();
    // Whole-pixel metrics, as the view lays its texts out.
    const QFontMetricsF headerMetrics(header->font());
    const QFontMetricsF cellMetrics(grid->font());
    // Room the view leaves around a text: the heading's margins; a cell's focus frame and
    // margin, and the grid line drawn inside the cell's right edge.
    const double headingPadding = 8, padding = 6 + (grid->showGrid() ? 1 : 0);
    for (int c = 0; c < grid->Cols(); ++c) {
        const int width = header->sectionSize(c);
        if (width <= 0 || header->isSectionHidden(c))
            continue; // a column shown at no width is meant to be hidden
        if (header->isVisible()) {
            const QString heading = grid->TextMatrix(0, c).trimmed();
            // What drawableText() returns is measured, while the report quotes the heading as the
            // grid holds it.
            const double need
                = headerMetrics.horizontalAdvance(platform::ui::drawableText(heading, header->font())) + headingPadding;
            if (!heading.trimmed().isEmpty() && need > width)
                out << describe(grid, heading, QSizeF(need, headerMetrics.height()), QSize(width, header->height()));
        }
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
            // Rows count from the grid's first row, headings included, whereas rowHeight() below
            // takes the view's row, which starts after the fixed ones: with one fixed row, grid
            // row 3 is view row 2.
            const QString text = grid->TextMatrix(r, c);
            if (text.trimmed().isEmpty())
                continue;
            const QString shown = platform::ui::drawableText(text, grid->font());
            const double need = cellMetrics.horizontalAdvance(shown) + padding;
            // An exact fit passes: with grid lines the padding is 7, so a text 93 wide fits a
            // column of 100 and one of 94 is reported.
            if (need > width) {
                out << describe(grid, QStringLiteral("row %1: %2").arg(r).arg(text), QSizeF(need, cellMetrics.height()),
                    QSize(width, grid->rowHeight(r - grid->FixedRows())));
                break; // one cell per column tells enough
            }
        }
    }
}

} // namespace

QStringList clippedTexts(const QWidget* window)
{
    QStringList out;
    if (!window)
        return out;
    QList<const QWidget*> widgets { window };
    for (const QWidget* w : window->findChildren<const QWidget*>())
        widgets << w;
    for (const QWidget* w : widgets) {
        // Visibility is taken relative to the window, so a window not shown yet can be checked
        // too; only controls hidden within it are left out.
        if (!w->isVisibleTo(window) && w != window)
            continue;
        const QFontMetricsF fm(w->font());
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
                continue;
            const QString text = label->text();
            // Margin and frame count on both sides: with a margin of 2 and a frame of 1, a text 50
            // wide needs 56.
            const QSizeF need(fm.horizontalAdvance(platform::ui::drawableText(text, label->font()))
                    + 2 * (label->margin() + label->frameWidth()),
                fm.height());
            // One pixel of height is forgiven, since font heights are often fractional: 15.6
            // passes in a label 15 high, 16.2 does not.
            if (need.width() > label->width() || need.height() > label->height() + 1)
                out << describe(label, text, need, label->size());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            const QString text = shownCaption(button->text());
            if (text.isEmpty())
                continue;
            double width = fm.horizontalAdvance(text);
            if (qobject_cast<const QPushButton*>(button) || qobject_cast<const QToolButton*>(button)) {
                width += 6;
            } else { // check box, option button: the indicator and its spacing come first
                const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
                const QStyle* style = button->style();
                // The style is asked for these widths because they differ between styles: with an
                // indicator of 16 and a spacing of 4, a caption 70 wide needs 90.
                width += style->pixelMetric(
                             radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, button)
                    + style->pixelMetric(
                        radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
            }
            // The class is tested by name, which needs neither its header nor its library here.
            if (button->inherits("synch::WrapButton")) {
                // A caption that wraps onto further lines: each word must fit, and the lines
                // the button's height.
                const double room = button->width() - 6;
                double widest = 0;
                for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    widest = std::max(widest, fm.horizontalAdvance(word));
                // The height of 1e6 leaves the text free to wrap onto as many lines as the width
                // asks for. Three lines of 15 need 45, which passes in a button 44 high but not in
                // one of 43.
                const QRectF wrapped = fm.boundingRect(QRectF(0, 0, room, 1e6), Qt::TextWordWrap, text);
                const QSizeF need(widest + 6, wrapped.height());
                if (widest > room || need.height() > button->height() + 1)
                    out << describe(button, text, need, button->size());
                // The single-line check below would report each caption that is meant to wrap.
                continue;
            }
            const QSizeF need(width, fm.height());
            if (need.width() > button->width() || need.height() > button->height() + 1)
                out << describe(button, text, need, button->size());
        } else if (const auto* grid = qobject_cast<const platform::ui::FlexGrid*>(w)) {
            checkGrid(grid, out);
        }
    }
    return out;
}

} // namespace kit
