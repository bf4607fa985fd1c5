#include "interp/frmAbbrevs.h"

#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "engine/PointNames.h"
#include "forms/Forms.h"
#include "interp/WindowPlacement.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace interp {

namespace {

// True when point i is selected as a natal point or as a transit point.
bool pointSelected(const QString& opts, int i)
{
    const auto flag = [&](qsizetype at) { return at < opts.size() && opts.at(at) == u'1'; };
    return flag(i - 1) || flag(core::Num_Points + i - 1);
}

QString legendTail(const QString& abbrev, const QString& name)
{
    const QChar first = abbrev.at(0);
    if (first == u'!' || first == u']' || first == u'[')
        return QStringLiteral(" = ") + name.mid(1);
    if (abbrev == u"hj")
        return QStringLiteral(" = Saturn/Jupiter midpoint");
    if (abbrev == u"hk")
        return QStringLiteral(" = Saturn/Chiron midpoint");
    if (abbrev == u"jk")
        return QStringLiteral(" = Jupiter/Chiron midpoint");
    return QStringLiteral(" = ") + name + QStringLiteral(" ") + engine::Get_Midpoint_Name(name);
}

} // namespace

AbbreviationLegend Build_Abbreviation_Legend()
{
    const auto& t = core::Tables;
    const QString& opts = core::Settings.Geo_Opts;
    const QString crlf = QStringLiteral("\r\n");
    AbbreviationLegend legend;
    legend.text = crlf;
    legend.lines = 1;
    const auto listed = [&](int i) { return !t.Planet_Abbrevs[i].isEmpty() && pointSelected(opts, i); };
    for (int i = 1; i <= core::Num_Points; ++i) {
        if (!listed(i))
            continue;
        const QString& abbrev = t.Planet_Abbrevs[i];
        legend.text += QStringLiteral("   ") + abbrev + legendTail(abbrev, t.Planet_Names[i]) + crlf;
        ++legend.lines;
    }
    legend.text += crlf;
    ++legend.lines;
    // Asteroid-named bodies get no abbreviation (the wheels draw their glyphs), so the
    // code lines take every selected one, with or without an abbreviation.
    for (int i = 1; i <= core::Num_Points; ++i) {
        if (!pointSelected(opts, i))
            continue;
        const QString name = t.Planet_Names[i].toLower();
        for (std::size_t k = 0; k < t.Asteroid_Names.size(); ++k) {
            if (t.Asteroid_Names[k].toLower() != name)
                continue;
            legend.text
                += QStringLiteral("   ") + t.Asteroid_Codes[k] + QStringLiteral(" = ") + t.Asteroid_Names[k] + crlf;
            ++legend.lines;
        }
    }
    legend.text += crlf;
    ++legend.lines;
    return legend;
}

void openAbbrevs()
{
    forms::openForm<frmAbbrevs>();
}

} // namespace interp

frmAbbrevs::frmAbbrevs(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    using platform::ui::twipsToPixels;
    setObjectName(QStringLiteral("frmAbbrevs"));
    setWindowTitle(QStringLiteral("Abbreviations"));
    RichText1 = platform::ui::addRichTextBox(this, QStringLiteral("RichText1"));
    RichText1->setFontName(QStringLiteral("Courier New"));
    RichText1->setFontSize(8.25);
    setFont(RichText1->font());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RichText1);

    // As wide as the data-entry window, at the right of the main window.
    const QWidget* main = forms::ownerWindow();
    const auto* input = forms::loadedForm<chartdata::InputD>();
    const QRect mainFrame = main ? main->frameGeometry() : QRect(0, 0, 1024, 768);
    const int width = input ? input->width() : twipsToPixels(6000);
    const int left = mainFrame.x() + mainFrame.width() - width - twipsToPixels(165);

    // The list, then the window's height fitted to its lines.
    const interp::AbbreviationLegend legend = interp::Build_Abbreviation_Legend();
    RichText1->setText(legend.text);
    // The height its lines take as laid out at the pane's width (one line each; measured
    // on a copy, as the pane lays out its own document at its present size), and the frame.
    const std::unique_ptr<QTextDocument> laidOut(RichText1->document()->clone());
    laidOut->setTextWidth(width - 2 * RichText1->frameWidth());
    const int height = int(std::ceil(laidOut->size().height())) + 2 * RichText1->frameWidth();
    const int frameExtra = platform::ui::frameRect(this).height() - QWidget::height();
    const int top = mainFrame.y() + mainFrame.height() - height - frameExtra - twipsToPixels(750);
    setGeometry(std::max(0, left), std::max(0, top), width, height);
}

void frmAbbrevs::closeEvent(QCloseEvent* event)
{
    event->accept();
    interp::unloadAndFocusMain<frmAbbrevs>();
}
