#pragma once
// Synch_Ratings ("Synchronizations"): the synchronization window. Four outer orbs, the
// synch planet file in use with its points ("Synch planets selected"), the prioritized
// report of the last run, and the buttons of the runs, the option windows and the small
// wheels. The day-by-day run, the natal and transit saves, the month range and the two
// listing panes are part of it but hidden.
#include "synch/SynchPanes.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace platform::ui {
class RichTextBox;
class SpinButton;
class TextBox;
} // namespace platform::ui

namespace synch {

class Synch_Ratings : public QWidget, public SynchPanes {
    Q_OBJECT
public:
    explicit Synch_Ratings(QWidget* owner = nullptr);

    QPushButton *cmdLoadSynchFiles, *cmdCalcSynchOneDay, *cmdSelectPlanetaryPriority;
    QPushButton *cmdLoadSGLWindow, *cmdLoadDGLWindow, *cmdLoadSHLWindow, *cmdLoadDHLWindow;
    QPushButton *cmdSaveNatal, *cmdSaveTransits, *cmdCalcSynchForDays, *cmdCreate_Select_Sync, *cmdSaveSynch;
    platform::ui::TextBox *txtOuterOrb_gl, *txtOuterOrb_gd, *txtOuterOrb_hl, *txtOuterOrb_hlat;
    platform::ui::TextBox *txtMonth, *txtYear, *txtDiurnalMonth, *txtDiurnalYear;
    platform::ui::SpinButton *udMonth, *udYear, *udDiurnalMonth, *udDiurnalYear;
    platform::ui::RichTextBox *RichText1, *RichText2, *RichText3, *RichText4;

    void cmdLoadSynchFiles_Click();
    void cmdCalcSynchOneDay_Click();
    void cmdCalcSynchForDays_Click();
    void cmdSaveSynch_Click();
    void cmdSaveNatal_Click();
    void cmdSaveTransits_Click();
    void cmdSelectPlanetaryPriority_Click();
    void cmdCreate_Select_Sync_Click();
    void cmdLoadSGLWindow_Click();
    void cmdLoadDGLWindow_Click();
    void cmdLoadSHLWindow_Click();
    void cmdLoadDHLWindow_Click();
    void udMonth_Change();
    void udDiurnalMonth_Change();

    // SynchPanes
    QString orbText(int coordinate) const override;
    QString rangeText(RangeBox box) const override;
    QString paneText(Pane pane) const override;
    void setPaneText(Pane pane, const QString& text) override;
    void setCaption(const QString& caption) override;
    void enableViewButtons() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    platform::ui::RichTextBox* pane(Pane p) const;
};

// Unloads Synch_Ratings when it is loaded and shows it anew, modeless, owned by the main
// window (the last step of the main window's "Wizard/Synch").
void openSynch_Ratings();

} // namespace synch
