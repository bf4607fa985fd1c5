#include "platform/ui/FolderTree.h"

#include <QEvent>
#include <QFileSystemModel>
#include <QTimer>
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

namespace {

// Shows the folder again, once control returns to the event loop (the view lays its rows
// out then), until the user has clicked or typed in the tree.
class FolderFollower : public QObject {
public:
    FolderFollower(QTreeView* tree, QFileSystemModel* model, std::function<QString()> folder)
        : QObject(tree)
        , tree_(tree)
        , model_(model)
        , folder_(std::move(folder))
    {
        const auto later = [this] { showLater(); };
        connect(model, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
            if (folder_().startsWith(loaded))
                showLater();
        });
        connect(model, &QAbstractItemModel::layoutChanged, this, later);
        connect(model, &QAbstractItemModel::rowsInserted, this, later);
        tree->installEventFilter(this);
        tree->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A click or a key in the tree is the user's own choice, which the tree then keeps.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
            touched_ = true;
        else if (watched == tree_ && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
            showLater();
        return false;
    }

private:
    void showLater()
    {
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            if (!touched_ && tree_->isVisible())
                showFolderInTree(tree_, model_, folder_());
        });
    }

    QTreeView* tree_;
    QFileSystemModel* model_;
    std::function<QString()> folder_;
    bool pending_ = false;
    bool touched_ = false;
};

} // namespace

void followFolderInTree(QTreeView* tree, QFileSystemModel* model, std::function<QString()> folder)
{
    new FolderFollower(tree, model, std::move(folder));
}

} // namespace platform::ui
