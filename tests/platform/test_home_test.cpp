// The tests run with a home of their own: HOME and the XDG folders lie in the build tree's
// test homes, not in the home of whoever runs the tests, and every place where Qt reads or
// writes settings, data, caches or documents lies in them.
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

TEST(TestHome, HomeAndXdgFoldersAreTheTestProgramsOwn)
{
    const QString home = qEnvironmentVariable("HOME");
    ASSERT_FALSE(home.isEmpty());
    const QString root = QFileInfo(home).absolutePath();
    EXPECT_EQ(QFileInfo(root).absolutePath().section(u'/', -1), QStringLiteral("test-homes")) << home.toStdString();
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_NE(QDir(home).canonicalPath(), QDir(QString::fromLocal8Bit(user->pw_dir)).canonicalPath());

    for (const char* name : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR" }) {
        const QString folder = qEnvironmentVariable(name);
        EXPECT_TRUE(folder.startsWith(root + u'/')) << name << " = " << folder.toStdString();
        EXPECT_TRUE(QFileInfo(folder).isDir()) << name;
    }
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    EXPECT_EQ(QFileInfo(qEnvironmentVariable("XDG_RUNTIME_DIR")).permissions(), ownerOnly);

    using L = QStandardPaths;
    for (const L::StandardLocation location : { L::HomeLocation, L::DocumentsLocation, L::ConfigLocation,
             L::GenericConfigLocation, L::AppConfigLocation, L::AppDataLocation, L::GenericDataLocation,
             L::CacheLocation, L::GenericCacheLocation, L::RuntimeLocation }) {
        const QString folder = L::writableLocation(location);
        EXPECT_TRUE(folder.startsWith(root + u'/')) << int(location) << ": " << folder.toStdString();
    }
}
