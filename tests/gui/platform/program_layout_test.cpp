// Where the program finds its skins and keeps its files, for both layouts,
// on trees staged in a temporary folder with the XDG variables set per test.
#include "platform/program_layout.h"
#include "support/file_bytes.h"
#include "support/scoped_variable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using testing_support::ScopedVariable;

class ProgramLayoutTest : public testing_support::TempFolderTest {
protected:
    // Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
    // returns a string.
    QString staged(const QString &name) const
    {
        const QString made = path(name);
        EXPECT_TRUE(QDir().mkpath(made));
        return made;
    }
    // Ends in a slash because the folders in a ProgramLayout do too, which lets the tests build
    // expected paths by plain joining.
    QString root() const { return folder.path() + "/"; }
};

// A Skins folder next to the executable selects the layout that keeps everything together.
// XDG_CONFIG_HOME is set to a foreign path to show that this layout ignores it.
TEST_F(ProgramLayoutTest, SkinsBesideTheExecutableKeepEverythingInTheProgramFolder)
{
    staged("bin/Skins");
    const ScopedVariable config("XDG_CONFIG_HOME", "/elsewhere/config");
    const platform::ProgramLayout layout = platform::layoutFor(path("bin"));
    const QString bin = root() + "bin/";
    EXPECT_EQ(layout.programFolder, bin);
    EXPECT_EQ(layout.skinFolder, bin);
    EXPECT_EQ(layout.settingsFile, bin + "data.ini");
    EXPECT_EQ(layout.workFolder, bin);
    EXPECT_EQ(layout.starter, bin + "tirvalona-start");
}

// The skins and the starter are found relative to the executable's folder: usr/bin leads to
// usr/share and usr/libexec. Only the settings and work folders follow the XDG variables.
TEST_F(ProgramLayoutTest, InstalledFindsItsSkinsAndStarterFromItsOwnFolderAndKeepsItsFilesInTheXdgFolders)
{
    staged("usr/bin");
    staged("usr/share/tirvalona/Skins");
    const ScopedVariable config("XDG_CONFIG_HOME", qPrintable(path("config")));
    const ScopedVariable cache("XDG_CACHE_HOME", qPrintable(path("cache")));
    const platform::ProgramLayout layout = platform::layoutFor(path("usr/bin"));
    EXPECT_EQ(layout.programFolder, root() + "usr/bin/");
    EXPECT_EQ(layout.skinFolder, root() + "usr/share/tirvalona/") << "a clean path, as data.ini will store it";
    EXPECT_EQ(layout.settingsFile, root() + "config/tirvalona/data.ini");
    EXPECT_EQ(layout.workFolder, root() + "cache/tirvalona/");
    EXPECT_EQ(layout.starter, root() + "usr/libexec/tirvalona/tirvalona-start");
    // The two folders were named in the variables but never created, so finding them here would
    // mean that layoutFor had made them.
    EXPECT_FALSE(QFileInfo::exists(path("config"))) << "deciding makes nothing";
    EXPECT_FALSE(QFileInfo::exists(path("cache")));
}

// The name alone is not enough: with a plain file called Skins, the settings still go to the XDG
// folder as for an installed program.
TEST_F(ProgramLayoutTest, ASkinsFileBesideTheExecutableIsNoSkinFolder)
{
    staged("usr/bin");
    testing_support::writeBytes(path("usr/bin/Skins"), "");
    const ScopedVariable config("XDG_CONFIG_HOME", qPrintable(path("config")));
    EXPECT_EQ(platform::layoutFor(path("usr/bin")).settingsFile, root() + "config/tirvalona/data.ini");
}

TEST_F(ProgramLayoutTest, XdgVariablesUnsetEmptyOrRelativeMeanTheFoldersUnderHome)
{
    staged("usr/bin");
    // HOME points into the temporary folder, so the fallback paths are known and do not depend on
    // who runs the test.
    const ScopedVariable home("HOME", qPrintable(path("home")));
    struct Case {
        const char *name;
        const char *value;
    };
    // All three must give the same result. A relative value is ignored instead of being resolved
    // against the current folder.
    for (const Case &c : {Case{"unset", nullptr}, Case{"empty", ""}, Case{"relative", "relative/config"}}) {
        SCOPED_TRACE(c.name);
        const ScopedVariable config("XDG_CONFIG_HOME", c.value);
        const ScopedVariable cache("XDG_CACHE_HOME", c.value);
        const platform::ProgramLayout layout = platform::layoutFor(path("usr/bin"));
        EXPECT_EQ(layout.settingsFile, root() + "home/.config/tirvalona/data.ini");
        EXPECT_EQ(layout.workFolder, root() + "home/.cache/tirvalona/");
    }
}

TEST_F(ProgramLayoutTest, MakeFolderMakesTheMissingParentsPrivateToTheUser)
{
    platform::makeFolder(path("a/b/tirvalona/"));
    ASSERT_TRUE(QFileInfo(path("a/b/tirvalona")).isDir());
    // Holds every group and other permission bit, so a result of 0 means that only the owner has
    // access. The parents are checked as well, since they were made by the same call.
    const QFile::Permissions othersMay =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    for (const char *made : {"a", "a/b", "a/b/tirvalona"})
        EXPECT_EQ(int(QFileInfo(path(made)).permissions() & othersMay), 0) << made;
    platform::makeFolder(path("a/b/tirvalona")); // already there: nothing happens
    EXPECT_TRUE(QFileInfo(path("a/b/tirvalona")).isDir());
}

} // namespace
