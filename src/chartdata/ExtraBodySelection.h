#pragma once
// The two windows where the user chooses the extra chart points among the body files of
// the ephemeris folder: frmSelectMPS_and_core (midpoints and non-core bodies apart, at most
// 33) and its simpler twin frmUniversalSelection (one list, no limit of its own). Both
// build a sorted selection list, save it to and load it from .unv files, and Apply it
// (applyExtraBodySelection). A loaded .unv entry is kept only when the ephemeris folder
// holds its day files; the others are reported and dropped. A .unv file is read up to
// Max_Selection_File_Bytes, line by line; frmSelectMPS_and_core keeps only the first 33
// entries in the list's order.
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <optional>

class QLabel;
class QPushButton;

namespace platform::ui {
class ListBox;
}

namespace chartdata {

class UniversalSelectionBase : public QWidget {
    Q_OBJECT
public:
    platform::ui::ListBox* lstSelectedUniversals;
    QPushButton *cmdLoadFile, *cmdSaveAsFile, *cmdApply, *cmdClearRightList;

    // The selection-file dialog: 0 = load, any other value = save. The chosen path, also
    // put into OutputNameFileUNV and (its folder) UNVFileParsedPathName; nothing when
    // cancelled (both then unchanged).
    std::optional<QString> GetUNVFileFilename(std::int16_t loadsave);
    void cmdLoadFile_Click();
    void cmdSaveAsFile_Click();
    void cmdClearRightList_Click();
    virtual void cmdApply_Click() = 0;

protected:
    explicit UniversalSelectionBase(QWidget* owner);
    // Adds the entry to the selection list unless it is there already (exact comparison).
    void addToSelection(const QString& entry);
    virtual void Count_selected() { }
    // True when a line of a .unv file may enter the selection list (listing: the ephemeris
    // folder's files, taken once per file).
    virtual bool entryAccepted(const QString& line, const QStringList& listing) const = 0;
    // The most entries a loaded .unv file gives the list (0: all it holds).
    virtual int loadedEntriesLimit() const { return 0; }
};

// "Select Midpoints and non-core Planets".
class frmSelectMPS_and_core : public UniversalSelectionBase {
    Q_OBJECT
public:
    explicit frmSelectMPS_and_core(QWidget* owner = nullptr);
    platform::ui::ListBox *lstMidpoints, *lstNonMidpoints;
    QLabel* Label4;
    QPushButton *cmdClearSelectedPlanetorMP, *cmdHelp;

    void lstMidpoints_Click();
    void lstNonMidpoints_Click();
    void cmdClearSelectedPlanetorMP_Click();
    void cmdHelp_Click();
    void cmdApply_Click() override;
    void Count_selected() override;

protected:
    bool entryAccepted(const QString& line, const QStringList& listing) const override;
    // A loaded file gives at most the Max_Extra_Points that Apply accepts.
    int loadedEntriesLimit() const override;

private:
    void Form_Load();
};

// "Select additional planetary bodies".
class frmUniversalSelection : public UniversalSelectionBase {
    Q_OBJECT
public:
    explicit frmUniversalSelection(QWidget* owner = nullptr);
    platform::ui::ListBox* lstUniversalBodies;

    void lstUniversalBodies_Click();
    void cmdApply_Click() override;

protected:
    bool entryAccepted(const QString& line, const QStringList& listing) const override;

private:
    void Form_Load();
};

// Apply of either selection window with the codes to install, in list order: publishes
// them, clears the extra positions of Blue_Opts, Geo_Opts, Synch_Opts and Crucial_Opts,
// installs them (Find_Midpoint_Ephem_Files), reloads the day arrays (1900 set, and the 1750
// set when it is in use), rebuilds the abbreviations and re-opens Geo_Opt.
void applyExtraBodySelection(const QStringList& codes);

// The main window's menu items: unload and show; the twin closes again at once when the
// ephemeris folder holds no body file.
void openSelectMidpoints();
void openUniversalSelection();

} // namespace chartdata
