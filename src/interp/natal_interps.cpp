/*
 * Composes readings for one row of the point-aspect list by joining statements about one point
 * with symbols of the other, and shows them in a text window. The row and the kind of view are
 * shared through NatalInterp: the menu handlers set only the kind, so the row must have been
 * chosen before. Display_Natal_Interps then reads the two points and the aspect from the grid,
 * picks the phrase tables and appends the result. Text from successive views piles up until a
 * double-click empties the pane.
 */
#include "interp/natal_interps.h"

#include "aspectgrids/AspectGridWindows.h"
#include "core/AppState.h"
#include "engine/PointNames.h"
#include "forms/Forms.h"
#include "interp/InterpState.h"
#include "interp/WindowPlacement.h"
#include "interpstore/StoreState.h"
#include "platform/Message.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FormKit.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>

natal_interps::natal_interps(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("natal_interps"));
    setWindowTitle(QStringLiteral("Natal Interpretations"));
    menuBar = platform::ui::addMenuBar(this, QStringLiteral("menuBar"));
    platform::ui::addMenuItem(
        menuBar, QStringLiteral("mnuFull"), QStringLiteral("Full"), this, &natal_interps::mnuFull_Click);
    platform::ui::addMenuItem(menuBar, QStringLiteral("mnuRomanceOnly"), QStringLiteral("Romance only"), this,
        &natal_interps::mnuRomanceOnly_Click);
    platform::ui::addMenuItem(menuBar, QStringLiteral("mnuMoneyOnly"), QStringLiteral("Money only"), this,
        &natal_interps::mnuMoneyOnly_Click);
    RichText1 = platform::ui::addRichTextBox(this, QStringLiteral("RichText1"));
    RichText1->setFontName(QStringLiteral("Arial"));
    RichText1->setFontSize(9);
    // Mouse events of a scrolling text widget arrive at its viewport, so the filter is installed
    // there and eventFilter compares against the viewport.
    RichText1->viewport()->installEventFilter(this);

    // The stored place comes first because the pane is sized from the resulting window size. Qt
    // holds back resize events until a window is shown, so the pane is laid out here by hand.
    interp::applyWindowPlace(this, QStringLiteral("natal_interps"));
    const int top = menuBar->sizeHint().height();
    RichText1->setGeometry(0, top, platform::ui::frameRect(this).width(), std::max(0, height() - top));
    RichText1->setText(QString());
}

void natal_interps::Form_Resize()
{
    // This also runs on deactivation. A move without a size change raises no resize event, so the
    // new position is stored when the window loses activation.
    interp::storeWindowPlaceUnlessLoading(this, QStringLiteral("natal_interps"));
    const int top = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), top);
    // The limit keeps the height from going negative when the window is lower than its menu bar:
    // height 20 with a 25 high bar gives 0.
    RichText1->setGeometry(0, top, width(), std::max(0, height() - top));
}

void natal_interps::showView(int kind)
{
    // Only the kind changes. Natal_Interp_Row stays as it was, so the three menu items give views
    // of the same row.
    interp::NatalInterp.Natal_Interp_Kind = std::int16_t(kind);
    interp::Display_Natal_Interps();
}

void natal_interps::mnuFull_Click()
{
    showView(0);
}
void natal_interps::mnuRomanceOnly_Click()
{
    showView(1);
}
void natal_interps::mnuMoneyOnly_Click()
{
    showView(2);
}

void natal_interps::RichText1_DblClick()
{
    RichText1->setText(QString());
}

bool natal_interps::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RichText1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        RichText1_DblClick();
        // Returning true keeps the double-click from the text box, which would otherwise select a
        // word.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void natal_interps::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void natal_interps::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (interp::isDeactivation(this, event))
        Form_Deactivate();
}

void natal_interps::closeEvent(QCloseEvent* event)
{
    event->accept();
    interp::unloadAndFocusMain<natal_interps>();
}

namespace interp {
namespace {

// The table indexes of a kind's group: statements and symbols of the first and the second
// point, in file order (linkages 1, clashes 1, symbols 2, linkages 2, clashes 2, symbols 1).
struct Group {
    int linkages1, clashes1, symbols2, linkages2, clashes2, symbols1;
};

// Lines "statement symbol" CR LF for every statement of `from` and every symbol of `to`,
// each list up to its first empty phrase.
QString combine(int statements, int from, int symbols, int to)
{
    // Two statements and three symbols give six lines, the first statement with all three symbols
    // before the second. If either list starts with an empty phrase the result is empty, and
    // phrases after a gap are not reached.
    QString lines;
    const QString crlf = core::Run.CRLF;
    for (int i = 1; i <= interpstore::Natal_Interp_Limit; ++i) {
        const QString& statement = interpstore::Symbols.phrase(statements, i, from);
        if (statement.isEmpty())
            break;
        for (int j = 1; j <= interpstore::Natal_Interp_Limit; ++j) {
            const QString& symbol = interpstore::Symbols.phrase(symbols, j, to);
            if (symbol.isEmpty())
                break;
            lines += statement;
            lines += u' ';
            lines += symbol;
            lines += crlf;
        }
    }
    return lines;
}

} // namespace

void Display_Natal_Interps()
{
    aspectgrids::AspectGridWindow* grids = aspectgrids::loadedGridWindow(aspectgrids::GridWindowKind::Point);
    if (!grids)
        return;
    const platform::ui::FlexGrid& grid = *grids->grdOutput;
    const int row = NatalInterp.Natal_Interp_Row;
    // The row number is kept apart from the grid, so it is checked against the rows the grid has
    // now.
    if (row < 0 || row >= grid.Rows())
        return;
    const auto pointOf = [](const QString& name) {
        const int point = engine::Get_Planet_Number(name);
        if (point == engine::Invalid_Point)
            platform::MsgBox(engine::unknownPlanetError(name));
        return point;
    };
    // Both names are looked up before the aspect is examined, so an unknown name is reported even
    // when the aspect gives no text.
    const int first = pointOf(grid.TextMatrix(row, 2));
    const int second = pointOf(grid.TextMatrix(row, 4));
    const QString aspect = grid.TextMatrix(row, 3);
    // An empty cell gives 0, because reading its first character would be out of range.
    const int code = aspect.isEmpty() ? 0 : aspect.at(0).unicode();

    static const char* const captions[] = { "Natal Interpretations - Full", "Natal Interpretations - Romance only",
        "Natal Interpretations - Money only" };
    const int kind = NatalInterp.Natal_Interp_Kind;
    // The kind selects both the caption and the tables, so a value outside 0..2 stops before
    // either is indexed.
    if (kind < 0 || kind > 2)
        return;
    // Each kind owns six tables in a row: kind 0 has 0..5, kind 1 has 6..11 and kind 2 has 12..17.
    // For kind 1 the first point's clashes are therefore table 7.
    const int base = 6 * kind;
    const Group g { base, base + 1, base + 2, base + 3, base + 4, base + 5 };
    // The cell text is compared exactly, with its leading zeros. An aspect in neither group, such
    // as "060", appends nothing, but the caption is still set.
    const bool clash = aspect == QLatin1String("090") || aspect == QLatin1String("180");
    const bool linkage = aspect == QLatin1String("000") || aspect == QLatin1String("120") || code == 166 || code == 177;

    natal_interps* window = forms::form<natal_interps>();
    const QString crlf = core::Run.CRLF;
    if (clash || linkage) {
        // Both directions, each followed by an empty line when it added lines, appended at once.
        QString lines = combine(clash ? g.clashes1 : g.linkages1, first, g.symbols2, second);
        if (!lines.isEmpty())
            lines += crlf;
        // The second direction swaps the points. For a clash of kind 0 the first pass joins tables
        // 1 and 2, and this one joins tables 4 and 5.
        const QString two = combine(clash ? g.clashes2 : g.linkages2, second, g.symbols1, first);
        if (!two.isEmpty())
            lines += two + crlf;
        if (!lines.isEmpty())
            window->RichText1->appendText(lines);
    }
    window->setWindowTitle(QLatin1String(captions[kind]));
}

} // namespace interp
