#pragma once
// The interpretation report windows, shown modeless and owned by the main window:
// - OutputD0 ("Longitude Interpretations"): the longitude grid report;
// - OutputD1 ("Declination/Latitude Interpretations"): the declination/latitude report;
// - frmDisplaySynchInterps ("Synch Longitude Interpretations"): the synastry report of a
//   synchronization group, with the extra menu item "&Filter".
// Each is one rich-text box RichText1 (8.25 points) under a menu bar: "Save &As" (plain
// single-byte text with CR LF, through the main window's file dialog), "&Print
// interpretations" (no dialog: the selection or the whole text on the current printer) and
// "&Use revised interpretations" (the report built again with the revised texts). Each
// takes its place from its settings values (Data0*, Data1*, frmDisplaySynchInterps*) under
// Text_Window_Resizing and stores it at each resize and deactivation unless minimized;
// Esc and the right mouse button in the text give the focus to the main window; closing
// releases the window. Every chart computation unloads OutputD0 and OutputD1.
#include "platform/ui/RichTextBox.h"

#include <QWidget>
#include <functional>

class QAction;
class QMenuBar;

namespace interp {

class InterpReportWindow : public QWidget {
    Q_OBJECT
public:
    // The window's own parts.
    struct Design {
        const char* name; // window name
        const char* caption; // caption at design
        const char* placePrefix; // settings values of the place
        const char* saveTitle; // title of the save dialog
        const char* saveFilter; // filter of the save dialog
        QString (*saveName)(); // the proposed file name
        QString* savePath; // the remembered save path (a settings value)
    };

    QMenuBar* menuBar = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuPrintInterps = nullptr;
    QAction* mnuUseRevisedInterps = nullptr;
    platform::ui::RichTextBox* RichText1 = nullptr;

    virtual void DisplayCaption() = 0;
    virtual void mnuUseRevisedInterps_Click() = 0;
    void Form_Resize();
    void Form_Deactivate() { Form_Resize(); }
    void mnuSaveAs_Click();
    void mnuPrintInterps_Click();
    void RichText1_KeyPress(int& KeyAscii);
    void RichText1_MouseUp(int Button, int Shift, double X, double Y);

protected:
    InterpReportWindow(QWidget* owner, const Design& design);
    // The load: place (not while minimized), font, empty text, caption. The subclasses run
    // it once they are complete.
    void Form_Load();
    // Releases the window's instance (its closing, Form_Unload).
    virtual void unload() = 0;

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    const Design& design_;
};

// Display/Edit/Print Interpretations with a kind chosen: reloads the aspect grids, then
// OutputD1 afresh with the declination report and OutputD0 afresh with the longitude report
// (which ends in front).
void Show_Grid_Interp_Reports();

// The small synchronization wheels' "&Interpretations" (helio 0 the geocentric wheel, 1 the
// heliocentric one): with a kind chosen, frmDisplaySynchInterps afresh with the group's
// synastry report; without, the main window's "Display/Edit/Print Interpretations" is
// disabled instead.
void Show_Synch_Interps(int helio);

// Unloads frmDisplaySynchInterps ("Wizard/Synch").
void Unload_frmDisplaySynchInterps();

// Installs Show_Synch_Interps as the synchronization wheels' hook (start-up).
void installReportHooks();

} // namespace interp

class OutputD0 : public interp::InterpReportWindow {
    Q_OBJECT
public:
    explicit OutputD0(QWidget* owner = nullptr);
    // "Longitude Interpretations - " and the kind name.
    void DisplayCaption() override;
    // Unloads and shows the window afresh with the longitude report of the revised texts.
    void mnuUseRevisedInterps_Click() override;

protected:
    void unload() override;
};

class OutputD1 : public interp::InterpReportWindow {
    Q_OBJECT
public:
    explicit OutputD1(QWidget* owner = nullptr);
    // "Declination/Latitude Interpretations - " and the kind name.
    void DisplayCaption() override;
    void mnuUseRevisedInterps_Click() override;

protected:
    void unload() override;
};

class frmDisplaySynchInterps : public interp::InterpReportWindow {
    Q_OBJECT
public:
    explicit frmDisplaySynchInterps(QWidget* owner = nullptr);

    QAction* mnuFilter = nullptr;

    // "Synch Longitude Interpretations - ", "Filtered " or "Full ", and the kind name.
    void DisplayCaption() override;
    // Toggles Synch_Interp_Filter and rebuilds the report in place with the revised texts.
    void mnuFilter_Click();
    // Rebuilds the report in place with the revised texts.
    void mnuUseRevisedInterps_Click() override;

protected:
    void unload() override;
};
