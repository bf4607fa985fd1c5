#pragma once
// The ephemeris workshop window "EphemsMidpoint": a data folder, two lists of its day
// files (the first body on the left, one or more second bodies on the right) and the tools
// that work on them: midpoint ephemerides of two bodies from text or binary day files,
// singly or as a batch, harmonic sets, conversion of text day files to binary ones and
// merging of a body's 1750 and 1900 binary files. Its menu bar leads to the fixed-point,
// batch, adjustment and viewer windows. Every file and folder dialog of the workshop uses
// its own DLog (ephemtools::workshopDialog()).
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

class QAction;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QListView;
class QMenuBar;
class QPushButton;
class QTreeView;

namespace platform {
struct CommonDialog;
namespace ui {
class CheckBox;
class ComboBox;
class OptionButton;
class SpinButton;
class TextBox;
} // namespace ui
} // namespace platform

namespace ephemtools {

class EphemsMidpoint : public QWidget {
    Q_OBJECT
public:
    // Form_Load: the workshop folders under the program folder, the lists on the folder
    // the workshop used last (the program folder when that is gone), pattern "*l.eph".
    explicit EphemsMidpoint(QWidget* owner = nullptr);

    platform::CommonDialog& DLog;

    QMenuBar* menuBar = nullptr;
    QAction* mnuCreateFixed = nullptr;
    QAction* mnuBatchFixed = nullptr;
    QAction* mnuConvertASCIItoBinary = nullptr;
    QAction* mnuMerge1750with1900 = nullptr;
    QAction* mnuAdjustEphems = nullptr;
    QAction* mnuCompareASCIIEphemFiles = nullptr;

    QTreeView* dirList = nullptr;
    platform::ui::ComboBox* drvList = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QListView* fil_list_1 = nullptr;
    QListView* fil_list_2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    // Control arrays: one objectName each, property "Index".
    std::array<platform::ui::OptionButton*, 3> optAbbrev_1 {};
    std::array<platform::ui::OptionButton*, 3> optAbbrev_2 {};
    std::array<platform::ui::OptionButton*, 3> optShowProperFilter {};
    platform::ui::CheckBox* chk_Underscore = nullptr;
    platform::ui::CheckBox* chkUseOnlyAlphaNumeric = nullptr;
    QPushButton* cmdMakeMidpointEphems = nullptr;
    QPushButton* cmdMakeMidpointEphems_from_Binary = nullptr;
    QPushButton* cmdBatchProcess = nullptr;
    QPushButton* cmdBatchProcess_from_Binary = nullptr;
    QLabel* Label4 = nullptr;
    platform::ui::TextBox* txtHarmonicValue = nullptr;
    platform::ui::SpinButton* udLatDeg = nullptr;
    QPushButton* cmdHarmonic_from_ASCII = nullptr;
    QPushButton* cmdHarmonic_from_binary = nullptr;
    QPushButton* cmdQuit = nullptr;
    QLabel* Label1 = nullptr;

    // The folder shown (without a trailing "/") and the file pattern of both lists.
    QString folder() const { return folder_; }
    QStringList patterns() const { return patterns_; }
    // The names fil_list_1 or fil_list_2 shows, in list order.
    QStringList listedFiles(const QListView* list) const;

    void drvList_Change();
    void dirList_Change(const QString& path);
    void optShowProperFilter_Click(int Index);
    void txtHarmonicValue_KeyPress(int& KeyAscii);
    void cmdQuit_Click();

    void Get_All_Files();
    void GetSelectedFiles();
    void GetName_of_EphemFile(const QString& ephem_filename1, const QString& ephem_filename2);
    static QString Fetch_alpha_numeric_filename(const QString& ephem_filename, int num_abbrev);
    // The workshop's dialogs; each gives false (or nothing) when the user cancelled, and
    // then leaves the names and folders it sets as they were.
    // The output file of a pair: sets Output_Ephem_Folder and Output_Ephem_Name.
    bool GetOutputFile_Filename();
    // A text day file (load_save 0 load, else save): the chosen path, also put into
    // Workshop_File_Name and (its folder) Workshop_Folder.
    std::optional<QString> GetEPHFileFilename(std::int16_t load_save);
    // Folder dialogs: Workshop_Folder, or FIXED_ASCIIFileParsedPathName.
    bool Get_directory_to_save_EPH_files(const QString& dir_to_save);
    bool Get_directory_to_save_FIXED_ASCII_EPH_files(const QString& dir_to_save);

    void cmdMakeMidpointEphems_Click();
    void cmdMakeMidpointEphems_from_Binary_Click();
    void cmdBatchProcess_Click();
    void cmdBatchProcess_from_Binary_Click();
    void cmdHarmonic_from_ASCII_Click();
    void cmdHarmonic_from_binary_Click();
    void mnuConvertASCIItoBinary_Click();
    void mnuMerge1750with1900_Click();

    // Sets the status line and repaints it at once.
    void setStatus(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void showFolderInTree();
    // The midpoint buttons: from binary files (first made into text files) or text files.
    void makePair(bool fromBinary);
    void batch(bool fromBinary);
    // One pair after its files were checked: text files of binary ones, the automatic
    // name, with askOutput the output dialog, then the files; false when cancelled.
    bool writePair(const QString& name1, const QString& name2, bool fromBinary, bool askOutput);
    // GetOutputFile_Filename; on cancel "Operation aborted by user", false.
    bool askOutputFolder();
    void harmonics(bool fromBinary);
    void convertOrMerge(bool merge);
    // The abbreviation lengths chosen in a frame (1, 2 or 3).
    static int abbrevLength(const std::array<platform::ui::OptionButton*, 3>& options);

    QFileSystemModel* files_ = nullptr;
    QFileSystemModel* folders_ = nullptr;
    QString folder_;
    QStringList patterns_;
};

// The main window's "Open EphemsMidpoint": the workshop anew, modeless.
void openEphemsMidpoint();

} // namespace ephemtools
