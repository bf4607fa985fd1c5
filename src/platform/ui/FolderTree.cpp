#include "platform/ui/FolderTree.h"

#include <QFileSystemModel>
#include <QTreeView>

namespace platform::ui {

void showFolderInTree(QTreeView* tree, const QFileSystemModel* model, const QString& folder)
{
    const QModelIndex at = model->index(folder);
    if (!at.isValid())
        return;
    for (QModelIndex up = at.parent(); up.isValid(); up = up.parent())
        tree->expand(up);
    if (tree->currentIndex() != at)
        tree->setCurrentIndex(at);
    tree->scrollTo(at, QAbstractItemView::PositionAtCenter);
}

} // namespace platform::ui
