#pragma once
// The merger window "Merge Aspectarian Files": a folder view and the folder's aspectarian
// files (*.att, several selectable); "&Merge Selected Files" joins the selected files'
// event lines into one aspectarian file in that folder, sorted by date and time. Two files
// of one aspectarian (names equal up to their last "_") become its "...combined.att"
// without asking; otherwise a save dialog names the result.
#include <QString>
#include <QStringList>
#include <QWidget>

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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showFolderInTree();
    QFileSystemModel* files_;
    QFileSystemModel* folders_;
    QString folder_;
};

} // namespace aspectarian
