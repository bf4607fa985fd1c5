/*
 * Builds, shows and releases the windows that hold interpretation reports, and routes their menu
 * clicks. The Show_ functions open a window first and have a Create_ function build the report
 * afterwards, an order that matters because loading a window empties its text. The base class does
 * layout, saving, printing and place keeping from a Design record, while the subclasses supply the
 * caption, the rebuild and the release. The kind of interpretation, the report titles and the
 * synch filter live in shared state, so captions and file names follow the values at the moment
 * they are asked for.
 */
#include "interp/ReportWindows.h"

#include "aspectgrids/AspectGridWindows.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChartFile.h"
#include "chartdata/TransferWindows.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "forms/FileDialogs.h"
#include "forms/Forms.h"
#include "interp/InterpReports.h"
#include "interp/InterpState.h"
#include "interp/WindowPlacement.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Printer.h"
#include "synch/SynchReportHook.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <algorithm>
#include <functional>

namespace interp {

using platform::ui::addMenuBar;
using platform::ui::addMenuItem;
using platform::ui::addRichTextBox;
namespace {

// The kind names of the captions, by Interp_File_Choice ("" outside 1..4).
QString kindName()
{
    // For an unlisted value the caption simply ends after its dash; 0 means no kind is chosen.
    switch (core::Run.Interp_File_Choice) {
    case 1:
        return QStringLiteral("Romance Compatibility");
    case 2:
        return QStringLiteral("Financial Compatibility");
    case 3:
        return QStringLiteral("Romance Transits");
    case 4:
        return QStringLiteral("Financial Transits");
    default:
        return QString();
    }
}

bool helioTicked()
{
    return chartdata::Switches.Helio;
}

QString longitudeSaveName()
{
    return (helioTicked() ? QStringLiteral("Helio Longitude ") : QStringLiteral("Geo Longitude "))
        + Reports.Report_Title + QStringLiteral(".txt");
}

QString declinationSaveName()
{
    // The pair is Latitude or Declination, not one word with two prefixes: with Helio on and the
    // title "X" the result is "Helio Latitude X.txt".
    return (helioTicked() ? QStringLiteral("Helio Latitude ") : QStringLiteral("Geo Declination "))
        + Reports.Report_Title_DeclLat + QStringLiteral(".txt");
}

QString synchSaveName()
{
    // Follows the wheel the report was opened for, not the Helio switch that the two grid reports
    // use.
    return (SynchInterp.Synch_Interp_Helio == 1 ? QStringLiteral("Synch Helio Longitude ")
                                                : QStringLiteral("Synch Geo Longitude "))
        + Reports.Report_Title + QStringLiteral(".txt");
}

// Names are held as functions, so each save composes a current one. The path is a pointer into the
// settings, and this design shares its path with Synch_Design, so both start from the same
// remembered place.
const InterpReportWindow::Design OutputD0_Design { "OutputD0", "Longitude Interpretations", "Data0",
    "Save longitude report", "Interpretation Reports (*.txt) | *.txt", &longitudeSaveName,
    &core::Settings.OutputNameFileLongitudeReport };
const InterpReportWindow::Design OutputD1_Design { "OutputD1", "Declination/Latitude Interpretations", "Data1",
    "Save declination/latitude report", "Interpretation Reports (*.txt) | *.txt", &declinationSaveName,
    &core::Settings.OutputNameFileDeclinationReport };
const InterpReportWindow::Design Synch_Design { "frmDisplaySynchInterps", "Synch Longitude Interpretations",
    "frmDisplaySynchInterps", "Save synch longitude report", "Synch Interpretation Reports (*.txt) | *.txt",
    &synchSaveName, &core::Settings.OutputNameFileLongitudeReport };

} // namespace

// Keeps only a reference to the design, which must therefore outlive the window; the constants
// above do. Form_Load is left to the subclasses because it calls DisplayCaption, which is pure
// virtual at this stage.
InterpReportWindow::InterpReportWindow(QWidget* owner, const Design& design)
    : QWidget(owner, forms::OwnedWindowFlags)
    , design_(design)
{
    setObjectName(QLatin1String(design.name));
    setWindowTitle(QLatin1String(design.caption));
    menuBar = addMenuBar(this, QStringLiteral("menuBar"));
    mnuSaveAs = addMenuItem(
        menuBar, QStringLiteral("mnuSaveAs"), QStringLiteral("Save &As"), this, &InterpReportWindow::mnuSaveAs_Click);
    mnuPrintInterps = addMenuItem(menuBar, QStringLiteral("mnuPrintInterps"), QStringLiteral("&Print interpretations"),
        this, &InterpReportWindow::mnuPrintInterps_Click);
    // A pointer to a virtual method still dispatches at the click, so the subclass's own rebuild
    // runs.
    mnuUseRevisedInterps = addMenuItem(menuBar, QStringLiteral("mnuUseRevisedInterps"),
        QStringLiteral("&Use revised interpretations"), this, &InterpReportWindow::mnuUseRevisedInterps_Click);
    RichText1 = addRichTextBox(this, QStringLiteral("RichText1"));
    // The key is passed on by reference so that a change made in RichText1_KeyPress reaches the
    // text box.
    connect(RichText1, &platform::ui::RichTextBox::KeyPress, this, [this](int& key) { RichText1_KeyPress(key); });
    connect(RichText1, &platform::ui::RichTextBox::MouseUp, this,
        [this](int button, int shift, double x, double y) { RichText1_MouseUp(button, shift, x, y); });
}

void InterpReportWindow::Form_Load()
{
    // Skips the whole load, including font, empty text and caption, not just the placing.
    if (isMinimized())
        return;
    // Text_Window_Resizing is 1 while the geometry is being set, which keeps a resize arriving
    // meanwhile from storing a half-applied place. It is 0 again on return.
    applyWindowPlace(this, QLatin1String(design_.placePrefix), core::Run.Text_Window_Resizing);
    RichText1->setFontSize(8.25);
    RichText1->setText(QString());
    DisplayCaption();
    // Lays out the menu bar and text without waiting for a resize event; with the flag cleared, it
    // also stores the place just applied.
    Form_Resize();
}

void InterpReportWindow::Form_Resize()
{
    // Only the storing is skipped while minimized or loading; the layout below still runs.
    // Form_Deactivate comes through here too, which is how a window that was moved but not resized
    // gets its new position stored.
    storeWindowPlaceUnlessLoading(this, QLatin1String(design_.placePrefix), core::Run.Text_Window_Resizing);
    const int top = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), top);
    // The floor of 0 matters when the window is lower than its menu bar: height 15 with a bar of
    // 22 would otherwise give -7.
    RichText1->setGeometry(0, top, width(), std::max(0, height() - top));
}

void InterpReportWindow::mnuSaveAs_Click()
{
    // A reference to the settings value itself, not a copy: it supplies the starting folder and is
    // also handed to the dialog as its path. While it is empty, the program's reports folder is
    // the start.
    QString& remembered = *design_.savePath;
    const std::optional<QString> chosen = forms::askFileName({ .kind = platform::DialogKind::Save,
        .title = QLatin1String(design_.saveTitle),
        .defaultExt = QStringLiteral("txt"),
        .initDir = remembered.isEmpty() ? platform::programFile(QStringLiteral("reports")) : remembered,
        // A chart name may hold characters no file name can: they become "_".
        .fileName = chartfiles::safeFileName(design_.saveName()),
        .filter = QLatin1String(design_.saveFilter),
        .path = &remembered,
        .over = this });
    // No value means no file was chosen, so nothing is written and no message appears.
    if (!chosen)
        return;
    if (!RichText1->SaveFile(*chosen, platform::ui::rtfText))
        platform::MsgBox(QStringLiteral("The report %1 could not be written.").arg(*chosen), platform::vbExclamation);
}

void InterpReportWindow::mnuPrintInterps_Click()
{
    platform::CommonDialog& dlg = forms::sharedFileDialog();
    // 264: return a device context, no page numbers; + 1: the selection.
    dlg.Flags = 264 + (RichText1->SelLength() > 0 ? 1 : 0);
    platform::ui::Printer& printer = platform::ui::printer();
    printer.Print();
    RichText1->SelPrint(printer);
    // A document the rich text could not lay out is still ended, so the printer is free.
    if (printer.printing())
        printer.EndDoc();
}

void InterpReportWindow::RichText1_KeyPress(int& KeyAscii)
{
    // 27 is Esc. Zeroing the reference afterwards hands the text box a key of 0 instead of the
    // Esc.
    if (KeyAscii == 27) {
        giveFocusToMainWindow();
        KeyAscii = 0;
    }
}

void InterpReportWindow::RichText1_MouseUp(int Button, int, double, double)
{
    if (Button == 2)
        giveFocusToMainWindow();
}

void InterpReportWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void InterpReportWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (isDeactivation(this, event))
        Form_Deactivate();
}

void InterpReportWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Releases this instance, so what follows must not use its members. giveFocusToMainWindow is a
    // free function that needs nothing from the window.
    unload();
    giveFocusToMainWindow();
}

void Show_Grid_Interp_Reports()
{
    // The grids are reloaded before either report is built. The 0 passed to both builders leaves
    // the revised texts out; the menu items pass 1. No kind is checked here, so the caller must
    // have one chosen.
    aspectgrids::Reload_Aspect_Grids();
    forms::openForm<OutputD1>();
    Create_Decl_Interp_Report(0);
    forms::openForm<OutputD0>();
    Create_Long_Interp_Report(0);
}

void Show_Synch_Interps(int helio)
{
    // Without a kind the menu item is disabled and no window opens; one already open is left as it
    // is.
    if (core::Run.Interp_File_Choice == 0) {
        core::Display.Interp_Reports_Item_Enabled = false;
        return;
    }
    forms::openForm<frmDisplaySynchInterps>();
    // Reduces the argument to 0 or 1, so a 2 counts as geocentric. It can follow the opening
    // because the caption depends on the filter and kind, not on this value. The filter is not
    // reset here and carries over from an earlier window.
    SynchInterp.Synch_Interp_Helio = helio == 1 ? 1 : 0;
    Create_Compatibility_Report(
        0, std::int16_t(SynchInterp.Synch_Interp_Helio), std::int16_t(SynchInterp.Synch_Interp_Filter));
}

void Unload_frmDisplaySynchInterps()
{
    forms::unloadForm<frmDisplaySynchInterps>();
}

void installReportHooks()
{
    synch::ReportHook.Show_Synch_Interps = &Show_Synch_Interps;
}

} // namespace interp

// ---------------------------------------------------------------- OutputD0

OutputD0::OutputD0(QWidget* owner)
    : InterpReportWindow(owner, interp::OutputD0_Design)
{
    // Called here, where DisplayCaption already resolves to this class.
    Form_Load();
}

void OutputD0::DisplayCaption()
{
    setWindowTitle(QStringLiteral("Longitude Interpretations - ") + interp::kindName());
}

void OutputD0::mnuUseRevisedInterps_Click()
{
    // Replaces the very window whose menu was clicked, so nothing after this line may touch a
    // member.
    forms::openForm<OutputD0>();
    interp::Create_Long_Interp_Report(1);
}

void OutputD0::unload()
{
    // Forms are released by their type, which the base class cannot name; hence one override in
    // each subclass.
    forms::unloadForm<OutputD0>();
}

// ---------------------------------------------------------------- OutputD1

OutputD1::OutputD1(QWidget* owner)
    : InterpReportWindow(owner, interp::OutputD1_Design)
{
    Form_Load();
}

void OutputD1::DisplayCaption()
{
    setWindowTitle(QStringLiteral("Declination/Latitude Interpretations - ") + interp::kindName());
}

void OutputD1::mnuUseRevisedInterps_Click()
{
    // As in OutputD0, this window is replaced here and the code after it must stay free of
    // members.
    forms::openForm<OutputD1>();
    interp::Create_Decl_Interp_Report(1);
}

void OutputD1::unload()
{
    forms::unloadForm<OutputD1>();
}

// ---------------------------------------------------------------- frmDisplaySynchInterps

frmDisplaySynchInterps::frmDisplaySynchInterps(QWidget* owner)
    : InterpReportWindow(owner, interp::Synch_Design)
{
    // Added before Form_Load so that the menu bar is complete when its height is measured for the
    // layout.
    mnuFilter = platform::ui::addMenuItem(menuBar, QStringLiteral("mnuFilter"), QStringLiteral("&Filter"), this,
        &frmDisplaySynchInterps::mnuFilter_Click);
    Form_Load();
}

void frmDisplaySynchInterps::DisplayCaption()
{
    const bool filtered = interp::SynchInterp.Synch_Interp_Filter != 0;
    setWindowTitle(QStringLiteral("Synch Longitude Interpretations - ")
        + (filtered ? QStringLiteral("Filtered ") : QStringLiteral("Full ")) + interp::kindName());
}

void frmDisplaySynchInterps::mnuFilter_Click()
{
    auto& s = interp::SynchInterp;
    // Toggles between 0 and -1; any other non-zero value also counts as filtered and goes to 0.
    // The caption and the rebuild below both read the new value, so the change comes first.
    s.Synch_Interp_Filter = s.Synch_Interp_Filter != 0 ? 0 : -1;
    DisplayCaption();
    interp::Create_Compatibility_Report(1, std::int16_t(s.Synch_Interp_Helio), std::int16_t(s.Synch_Interp_Filter));
}

void frmDisplaySynchInterps::mnuUseRevisedInterps_Click()
{
    const auto& s = interp::SynchInterp;
    // No openForm here, unlike the grid reports: the window stays, and the wheel and filter in use
    // are passed on unchanged.
    interp::Create_Compatibility_Report(1, std::int16_t(s.Synch_Interp_Helio), std::int16_t(s.Synch_Interp_Filter));
}

void frmDisplaySynchInterps::unload()
{
    forms::unloadForm<frmDisplaySynchInterps>();
}
