#pragma once
// Folder views over a QFileSystemModel (the model reads folders in the background).
#include <functional>

class QFileSystemModel;
class QString;
class QTreeView;

namespace platform::ui {

// Opens the tree down to folder, makes it the current row and scrolls it into view;
// nothing while the model has not read that far (call it again when it has).
void showFolderInTree(QTreeView* tree, const QFileSystemModel* model, const QString& folder);

// Keeps the tree showing the folder `folder` names while the model reads and sorts the
// folders in the background, and once the tree is shown and laid out, until the user
// clicks or types in the tree: each branch read, each sort and each new row could
// otherwise leave the tree at the top of the file system.
void followFolderInTree(QTreeView* tree, QFileSystemModel* model, std::function<QString()> folder);

} // namespace platform::ui
