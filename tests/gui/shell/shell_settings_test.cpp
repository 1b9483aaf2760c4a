// The shell's keys in data.ini, without a window.
#include "shell/shell_settings.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testing_support::bytesOf;
using testing_support::writeBytes;

namespace {

// Checks how the shell's settings are read from and written to data.ini in a temporary program
// folder, with no application running. Tests either write the raw bytes and read them through
// ShellSettings, or write through ShellSettings and compare the raw bytes. All settings objects of
// one test share its ini cache, and GoogleTest builds a new fixture, hence a new cache, for each
// test.
class ShellSettings : public testing_support::TempFolderTest {
protected:
    QString programFolder() const { return folder.path() + "/"; }
    platform::ProgramLayout layout() const { return platform::ProgramLayout::portable(programFolder()); }
    shell::ShellSettings settingsOf(const platform::ProgramLayout &layout)
    {
        return shell::ShellSettings(layout, cache);
    }

    platform::IniFileCache cache;
};

TEST_F(ShellSettings, AFirstStartReadsTheDefaultsAndCreatesNothing)
{
    const shell::StartSettings settings = settingsOf(layout()).readStart();
    EXPECT_EQ(settings.eggUnlocked, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(settings.skin, "Butterfly");
    EXPECT_EQ(settings.pictures.main, programFolder() + "Skins/Butterfly/main.ico");
    EXPECT_EQ(settings.pictures.small, programFolder() + "Skins/Butterfly/icon.ico");
    EXPECT_FALSE(QFile::exists(programFolder() + "data.ini"));
}

TEST_F(ShellSettings, StartReadsEachKeyByTheProfileRules)
{
    // Section and key names match in any case, $10 counts as a nonzero number, and the spaces and
    // quotes around "anime" are dropped. Egg2 sets element 1, since the keys count from 1 and the
    // array from 0. The missing defi1 falls back to the Butterfly picture although def names
    // another skin.
    writeBytes(programFolder() + "data.ini",
               "[EGG]\r\nEgg2=$10\r\negg3=0\r\n[skin]\r\ndef= \"anime\" \r\ndefi3=/x/small.bmp\r\n");
    const shell::StartSettings settings = settingsOf(layout()).readStart();
    EXPECT_EQ(settings.eggUnlocked, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(settings.skin, "anime") << "as written: the menu decides whether it names a skin";
    EXPECT_EQ(settings.pictures.main, programFolder() + "Skins/Butterfly/main.ico");
    EXPECT_EQ(settings.pictures.small, "/x/small.bmp");
}

TEST_F(ShellSettings, UnlockingAndASkinAddTheirKeysInTheOrderWritten)
{
    shell::ShellSettings settings = settingsOf(layout());
    settings.writeEggUnlocked(3);
    const shell::SkinPictures pictures = settings.writeSkin("JGirls");
    // egg1 is written after the skin but joins the existing [egg] section, below egg3 and ahead of
    // [Skin].
    settings.writeEggUnlocked(1);
    EXPECT_EQ(pictures.main, programFolder() + "Skins/JGirls/main.ico");
    EXPECT_EQ(pictures.small, programFolder() + "Skins/JGirls/icon.ico");
    EXPECT_EQ(bytesOf(programFolder() + "data.ini"),
              "[egg]\r\negg3=1\r\negg1=1\r\n[Skin]\r\ndefi1=" + QFile::encodeName(pictures.main) +
                  "\r\ndefi3=" + QFile::encodeName(pictures.small) + "\r\ndef=JGirls\r\n");
}

TEST_F(ShellSettings, ASkinsPathsLoadAsTheyReadBackCutAt2047Bytes)
{
    // A program folder deep enough that the picture paths pass 2047 bytes.
    QString deep = folder.path();
    // Each pass adds 201 characters: a 30-character folder takes 11 passes and ends at 2241.
    // Folder names of 200 stay within the usual limit of 255 for one name.
    while (deep.size() < 2100)
        deep += "/" + QString(200, 'd');
    ASSERT_TRUE(QDir().mkpath(deep));
    const auto deepLayout = platform::ProgramLayout::portable(deep);

    const shell::SkinPictures written = shell::skinPictures(deepLayout, "Anime");
    const shell::SkinPictures loaded = settingsOf(deepLayout).writeSkin("Anime");
    // The file keeps the whole path; the cut happens only on reading, so writeSkin() returns the
    // shortened paths that a later start would get.
    EXPECT_TRUE(bytesOf(deepLayout.settingsFile).contains("defi1=" + QFile::encodeName(written.main) + "\r\n"));
    EXPECT_EQ(loaded.main, written.main.left(2047));
    EXPECT_EQ(loaded.small, written.small.left(2047));
    EXPECT_EQ(settingsOf(deepLayout).readStart().pictures.main, loaded.main) << "as the next start loads it";
}

} // namespace
