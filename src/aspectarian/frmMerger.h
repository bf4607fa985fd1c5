#pragma once
// The merger window "Merge Aspectarian Files": a folder view and the folder's aspectarian
// files (*.att, several selectable); "&Merge Selected Files" joins the selected files'
// event lines into one aspectarian file in that folder, sorted by date and time. Two files
// of one aspectarian (names equal up to their last "_") become its "...combined.att"
// without asking; otherwise a save dialog names the result. Only the dated lines are held
// (aspectariancalc::readMergeFiles); a file without any is named, and a selection of such
// files alone writes nothing. A merge of large files shows its progress with Cancel;
// stopped, it writes nothing.
#include <QString>
#include <QStringList>
#include <QWidget>

namespace forms {
class LongRun;
}

class QFileSystemModel;
class QLabel;
class QListView;
class QPushButton;
class QTreeView;

namespace aspectarian {

class frmMerger : public QWidget {
    Q_OBJECT
public:
    // Form_Load: the program's aspectarian folder, nothing selected.
    explicit frmMerger(QWidget* owner = nullptr);

    QLabel* lblAspectarianFiles;
    QListView* filList1;
    QTreeView* dirList1;
    QPushButton* cmdCalc;
    QPushButton* cmdHelp;

    // The folder shown (the folder list's path).
    QString folder() const { return folder_; }
    // Shows another folder and its aspectarian files.
    void dirList1_Change(const QString& folder);
    // The file list's entries in list order (the names of the folder's *.att files).
    QStringList listedFiles() const;
    void cmdCalc_Click();
    void cmdHelp_Click();
    void Get_Selected_Files();
    void MergeFiles();

    // True while a merge runs (it lets window events through while it reads and sorts).
    bool merging() const;

    // Selected files of this many bytes together and more are merged with a progress window.
    static constexpr qint64 Progress_Bytes = 4 * 1024 * 1024;

protected:
    // Unloads the window. During a merge the run holds the close back: the merge stops,
    // writes nothing, and the window closes as it ends.
    void closeEvent(QCloseEvent* event) override;

private:
    void showFolderInTree();
    // Reads, checks, sorts and writes the named files of the folder (MergeFiles' work).
    void mergeSelected(forms::LongRun& run, const QString& folder, const QStringList& names, bool showProgress);
    QFileSystemModel* files_;
    QFileSystemModel* folders_;
    QString folder_;
};

} // namespace aspectarian
