// The program installed (no Skins/ beside it): a tree staged in a temporary
// folder, with the XDG folders of the test. Its settings and work files live
// in the user's folders and nothing is written into the install tree.
#include "gui/shell/shell_fixture.h"
#include "support/file_bytes.h"
#include "support/scoped_variable.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QTest>

namespace {

using testing_support::ScopedVariable;

// Stages an install tree in the test's temporary folder and runs the application from its usr/bin,
// where no Skins folder lies beside the program. SetUp replaces the one of ShellTest, so the skins
// go only under usr/share/tirvalona. Each test prepares its files, calls startInstalled(), acts
// through the menu or the keyboard, and then compares what is on disk in the config, cache and
// install folders.
class InstalledLayout : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder() + "usr/bin"));
        // The recursive copy below makes the Skins folder itself but not its parents, so this path
        // has to exist first.
        ASSERT_TRUE(QDir().mkpath(folder() + "usr/share/tirvalona"));
        std::filesystem::copy(std::filesystem::path(qgetenv("TIRVALONA_BIN_DIR").toStdString()) / "Skins",
                              (folder() + "usr/share/tirvalona/Skins").toStdString(),
                              std::filesystem::copy_options::recursive);
    }

    void startInstalled()
    {
        // The old application is destroyed before the new one is built; the assignment alone would
        // have both alive for a moment. A second call therefore acts as a restart that sees only
        // what the first run left on disk.
        app.reset();
        app = std::make_unique<shell::Application>(services, platform::layoutFor(folder() + "usr/bin"));
        app->form1().showMainWindow();
    }

    // Every path in the install tree with its size and time, to see that nothing changed.
    QStringList installTree() const
    {
        QStringList entries;
        QDirIterator it(folder() + "usr", QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            entries << it.filePath() + ' ' + QString::number(it.fileInfo().size()) + ' ' +
                           it.fileInfo().lastModified().toString(Qt::ISODateWithMs);
        }
        // QDirIterator promises no order, so two listings compare equal only once sorted.
        entries.sort();
        return entries;
    }

    QString installedSkin(const QString &skin, const QString &file) const
    {
        return folder() + "usr/share/tirvalona/Skins/" + skin + "/" + file;
    }

    // Members of this class are constructed after the base that provides folder() and before
    // SetUp, so both variables are in place before an application starts.
    const ScopedVariable config{"XDG_CONFIG_HOME", qPrintable(folder() + "config")};
    const ScopedVariable cache{"XDG_CACHE_HOME", qPrintable(folder() + "cache")};
};

TEST_F(InstalledLayout, ASkinChoiceIsKeptInTheUsersConfigFolderWithTheInstalledSkinsPaths)
{
    const QStringList before = installTree();
    startInstalled();
    EXPECT_TRUE(services.messages().isEmpty()) << "the installed skins are found";
    EXPECT_EQ(form1().skinPicture().picture().toImage(), imageOf(installedSkin("Butterfly", "main.ico")));
    EXPECT_FALSE(QFileInfo::exists(folder() + "config")) << "made on the first write only";

    item("AnimeSkin1").trigger();
    EXPECT_TRUE(services.errors().isEmpty());
    EXPECT_EQ(testing_support::bytesOf(folder() + "config/tirvalona/data.ini"),
              "[Skin]\r\ndefi1=" + QFile::encodeName(installedSkin("Anime", "main.ico")) +
                  "\r\ndefi3=" + QFile::encodeName(installedSkin("Anime", "icon.ico")) + "\r\ndef=Anime\r\n");
    startInstalled();
    EXPECT_EQ(checkedSkin(), "AnimeSkin1");
    EXPECT_EQ(form1().titlePicture().picture().toImage(), imageOf(installedSkin("Anime", "icon.ico")));
    // The application ends first, so the comparison also covers anything written on the way out.
    app.reset();
    EXPECT_EQ(installTree(), before);
}

TEST_F(InstalledLayout, CtrlWRemovesTheWorkFilesFromTheCacheFolder)
{
    ASSERT_TRUE(QDir().mkpath(folder() + "cache/tirvalona"));
    for (const char *name : {"temp.ds9", "temp1.ds9"}) {
        testing_support::writeBytes(folder() + "cache/tirvalona/" + name, "work");
        // Files of the same names beside the program show which folder the clean-up works in.
        testing_support::writeBytes(folder() + "usr/bin/" + name, "not ours");
    }
    startInstalled();
    QTest::keyClick(&form1(), Qt::Key_W, Qt::ControlModifier);
    app.reset();
    EXPECT_FALSE(QFileInfo::exists(folder() + "cache/tirvalona/temp.ds9"));
    EXPECT_FALSE(QFileInfo::exists(folder() + "cache/tirvalona/temp1.ds9"));
    EXPECT_TRUE(QFileInfo::exists(folder() + "usr/bin/temp.ds9")) << "the install tree is not the work folder";
}

} // namespace
