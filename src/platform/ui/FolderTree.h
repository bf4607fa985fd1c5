#pragma once
// Folder views over a QFileSystemModel (the model reads folders in the background).
class QFileSystemModel;
class QString;
class QTreeView;

namespace platform::ui {

// Opens the tree down to folder, makes it the current row and scrolls it into view;
// nothing while the model has not read that far (call it again when it has).
void showFolderInTree(QTreeView* tree, const QFileSystemModel* model, const QString& folder);

} // namespace platform::ui
