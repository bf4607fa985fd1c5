#pragma once
// The aspectarian window "Aspectarian Generator": the date range, the transit and natal
// bodies, the kind of aspectarian, the aspects and other events to list, the run with its
// progress bar, the geocentric and heliocentric result boxes, their saving as aspectarian
// files and the merger. It also carries the research buttons and year boxes, whose runs
// are in ResearchRuns.h.
#include "aspectariancalc/AspectarianRun.h"

#include <QWidget>
#include <array>
#include <optional>

class QLabel;
class QPushButton;

namespace platform::ui {
class CheckBox;
class ListBox;
class OptionButton;
class RichTextBox;
class SpinButton;
class TextBox;
} // namespace platform::ui

namespace aspectarian {

using platform::ui::CheckBox;
using platform::ui::ListBox;
using platform::ui::OptionButton;
using platform::ui::RichTextBox;
using platform::ui::SpinButton;
using platform::ui::TextBox;

class VeskAspectarian : public QWidget {
    Q_OBJECT
public:
    // Form_Load: InputD's dates, the aspect captions, the body lists from Geo_Opts.
    explicit VeskAspectarian(QWidget* owner = nullptr);
    ~VeskAspectarian() override;

    // Date rows (month, day, year whatever the date order).
    QLabel *Label1, *lblMonth, *lblDay, *lblYear;
    TextBox *txtMonth, *txtDay, *txtYear;
    SpinButton *udMonth, *udDay, *udYear;
    QLabel *Label2, *lblDiurnalMonth, *lblDiurnalDay, *lblDiurnalYear;
    TextBox *txtDiurnalMonth, *txtDiurnalDay, *txtDiurnalYear;
    SpinButton *udDiurnalMonth, *udDiurnalDay, *udDiurnalYear;

    std::array<CheckBox*, aspectariancalc::Aspect_Box_Count> chkAspects {};
    std::array<OptionButton*, 2> optTT_TN {};
    CheckBox *chkLongitudeAspects, *chkDeclLatAspects, *chkChangeDirection, *chkChangeSign, *chkChangeNS_SN;
    QPushButton *cmdSet3, *cmdSetClashes, *cmdSetMajor, *cmdSet4;

    // Research runs.
    QPushButton *cmdDBTransits, *cmdDBTransits_Summary, *cmdDBProgressions, *cmdDBProgressions_Summary;
    QPushButton *cmdProgressedAlignments, *cmdProgressedAlignments_Summary;
    QLabel *Label8, *Label9, *Label10;
    TextBox *txtProgStartYear, *txtProgEndYear;
    SpinButton *UpDown1, *UpDown2;

    QPushButton* cmdCalc;
    QLabel *Label6, *Label4, *Label5;
    QPushButton *cmdSaveAsGeo, *cmdMerge, *cmdSaveAsHelio;
    RichTextBox *RichText1, *RichText2;
    QLabel *Label3, *Label7;
    ListBox *List1, *List2;

    // Handlers.
    void cmdCalc_Click();
    void cmdSetMajor_Click();
    void cmdSetClashes_Click();
    void cmdSet3_Click();
    void cmdSet4_Click();
    void udDay_Change();
    void udDiurnalDay_Change();
    void udMonth_Change();
    void udDiurnalMonth_Change();
    void cmdSaveAsGeo_Click();
    void cmdSaveAsHelio_Click();
    void cmdMerge_Click();
    // The research runs (ResearchRuns.h).
    void cmdDBTransits_Click();
    void cmdDBTransits_Summary_Click();
    void cmdDBProgressions_Click();
    void cmdDBProgressions_Summary_Click();
    void cmdProgressedAlignments_Click();
    void cmdProgressedAlignments_Summary_Click();

    // The bodies last read from the lists (Read_Transit_Planets / Read_Natal_Planets): those
    // of the last run, research header or research run.
    aspectariancalc::AspectarianSelection selection;
    // What the window's last run left: its published lists (Geo_Event_Lines,
    // Helio_Event_Lines), the last day's hour tables and the direction flags. The next run
    // starts from it.
    aspectariancalc::AspectarianRunState lastRun;

    // The event choices as they stand now.
    aspectariancalc::EventOptions eventOptions() const;
    // The six date boxes as typed.
    aspectariancalc::RangeBoxes rangeBoxes() const;
    // What the lines in the boxes were found with, which names the saved boxes: the range
    // the last run went over (an end before the start raised to it), its mode and the name
    // of the natal chart it ran for; empty before a run and after one that found a date
    // invalid. The option boxes and the data-entry window may have changed since.
    struct RanWith {
        aspectariancalc::RangeBoxes range;
        bool transitNatal = false;
        QString natalName;
    };
    std::optional<RanWith> ran;
    // Disables the run, save, merge, research and aspect preset buttons and the event option
    // and mode boxes while a run is in progress (and keeps them disabled while a research
    // run is): a run takes the options once, as it starts.
    void setRunning(bool running);
    // The boxes eventOptions() reads: the mode, the event switches and the aspect boxes.
    QList<QWidget*> eventOptionBoxes() const;

protected:
    // Unloads the window. During a run the run holds the close back: it stops, and closes
    // the window as it ends.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void wireEvents();
    void tickAspects(std::initializer_list<int> boxes);
    void saveBox(bool helio);
};

// Read_Transit_Planets / Read_Natal_Planets: the selected entries of List1 / List2 into
// the window's selection (names at 1..count, "1" at each entry's point in the selection
// string, which the caller has filled with "0" first).
void Read_Transit_Planets(VeskAspectarian& frm);
void Read_Natal_Planets(VeskAspectarian& frm);

// The window's own run over its date range for the bodies of its selection and the chart
// in hand: both passes, published to its lastRun (Geo_Event_Lines / Helio_Event_Lines)
// and to RichText1 / RichText2. Show_Status shows the progress window with Cancel (and a
// stop takes effect after the day in hand). An invalid date writes its month's length into
// its day box and ends without a message. (The research runs compute their charts'
// aspectarians without the window: aspectariancalc::computeResearchRecord.)
aspectariancalc::RunStatus Generate_Aspectarian(bool Show_Status);

// The shared save dialog set up for an aspectarian file (opening on folder, by default the
// program's aspectarian folder; extension "att", asking before overwriting); the path
// chosen, or nullopt when cancelled.
std::optional<QString> askAspectarianSavePath(
    const QString& proposed, const QString& title, const QString& filter, const QString& folder = QString());

// The menu item "Generate aspectarian": a fresh window, or the open one while it runs.
void openAspectarian();

} // namespace aspectarian
