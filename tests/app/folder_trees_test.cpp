// The folder trees of the aspectarian merger and of the ephemeris workshop open at the
// window's folder: the tree opened down to it, its row current and in view, not at the
// top of the file system.
#include "aspectarian/frmMerger.h"
#include "ephemtools/EphemsMidpoint.h"
#include "forms/Forms.h"
#include "tests/kit/Kit.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Tree {
    const char* window;
    const char* tree;
    std::function<void()> open;
    std::function<QString()> folder;
};

// The folder of the tree's current row, and whether that row is drawn in the tree's view.
QString currentFolder(const QTreeView* tree)
{
    const auto* model = qobject_cast<const QFileSystemModel*>(tree->model());
    return model && tree->currentIndex().isValid() ? model->filePath(tree->currentIndex()) : QString();
}
bool currentRowInView(const QTreeView* tree)
{
    const QRect row = tree->visualRect(tree->currentIndex());
    return !row.isEmpty() && tree->viewport()->rect().contains(row.center());
}

TEST(FolderTrees, OpenAtTheWindowsFolder)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started());
    const Tree trees[] {
        { "frmMerger", "dirList1",
            [] {
                kit::trigger(QStringLiteral("mnuAdvancedGenerateAspectarian")), kit::click(QStringLiteral("cmdMerge"));
            },
            [] { return forms::loadedForm<aspectarian::frmMerger>()->folder(); } },
        { "EphemsMidpoint", "dirList", [] { kit::trigger(QStringLiteral("mnuAdvancedOpenEphemsMidpoint")); },
            [] { return forms::loadedForm<ephemtools::EphemsMidpoint>()->folder(); } },
    };
    for (const Tree& t : trees) {
        SCOPED_TRACE(t.window);
        t.open();
        kit::processEvents();
        const QWidget* window = kit::findWidget(QLatin1String(t.window));
        ASSERT_TRUE(window && window->isVisible());
        const auto* tree = window->findChild<QTreeView*>(QLatin1String(t.tree));
        ASSERT_NE(tree, nullptr);
        const QString wanted = t.folder();
        ASSERT_FALSE(wanted.isEmpty());
        EXPECT_NE(QFileInfo(wanted), QFileInfo(QDir::rootPath()));
        const bool shown = kit::waitUntil(
            [&] { return QFileInfo(currentFolder(tree)) == QFileInfo(wanted) && currentRowInView(tree); }, 10000);
        EXPECT_TRUE(shown) << "current row " << currentFolder(tree).toStdString() << " (in view "
                           << currentRowInView(tree) << "), folder " << wanted.toStdString();
    }
}

} // namespace
