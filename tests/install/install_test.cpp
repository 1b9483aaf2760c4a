// cmake --install as a packager runs it, staged with DESTDIR under the prefix
// /usr: every file in its place and nothing else, the desktop and catalogue
// entries accepted by their validators, and the staged tree, mounted
// read-only, starts and keeps a skin choice in the user's config folder,
// itself unchanged. The portable component runs where it is installed.
#include "support/file_bytes.h"
#include "support/isolated_run.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_support::Isolation;

// Every path of a tree, relative, with its size and time for a tree that must not change.
QStringList treeOf(const QString &root, bool withTimes = false)
{
    QStringList entries;
    // Hidden entries are included, so a stray .config in a home folder is seen, and System brings
    // in links that lead nowhere.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        QString entry = QDir(root).relativeFilePath(it.filePath());
        // The slash lets callers tell folders from files and makes an empty folder visible in the
        // list.
        if (it.fileInfo().isDir())
            entry += '/';
        // Size and time, to the millisecond, reveal a file that was rewritten under the same name.
        if (withTimes)
            entry += ' ' + QString::number(it.fileInfo().size()) + ' ' +
                     it.fileInfo().lastModified().toString(Qt::ISODateWithMs);
        entries << entry;
    }
    entries.sort();
    return entries;
}

// exitCode stays -1 unless the program ended by itself, so a check for 0 fails after a crash or a
// timeout.
struct Finished {
    int exitCode = -1;
    QString output;
};

Finished run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // Errors go into the same stream as normal output, so a failed check prints everything the
    // program said.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Finished result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the killed process to be gone, so that the output read next is complete.
        process.waitForFinished();
        result.output = "did not end within a minute: " + process.readAll();
        return result;
    }
    result.output = QString::fromLocal8Bit(process.readAll());
    // After a crash exitCode() has no meaning, so it is replaced by -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

// The environment of a user whose home is home, with no XDG folders set.
QProcessEnvironment userEnvironment(const QString &home)
{
    // Starts from the real environment, so that PATH and the like still work, and removes what
    // would lead files elsewhere. With XDG_CONFIG_HOME set, the settings would miss the .config
    // folder under home, and an inherited DESTDIR would move the portable install away from its
    // prefix.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "DESTDIR"})
        environment.remove(QString::fromLatin1(name));
    environment.insert("HOME", home);
    return environment;
}

// Starts an installed Tirvalonachan that chooses skin from its menu and ends.
Finished chooseSkin(const QString &program, const QString &home, const QString &skin)
{
    QProcessEnvironment environment = userEnvironment(home);
    // The offscreen platform needs no display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // The preloaded library picks the skin once the event loop runs and then ends the process. Its
    // exit status is 0 if the window showed and no message box opened, so callers just compare
    // with 0.
    environment.insert("LD_PRELOAD", TIRVALONA_CHOOSE_SKIN_LIBRARY);
    environment.insert("TIRVALONA_CHOOSE_SKIN", skin);
    // A sanitized build's runtime need not come first for the preloaded library.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    return run(program, {}, environment);
}

// The settings file expected after a choice. skinFolder has to end with a slash, because "Skins/"
// is added directly: "/t/Tirvalona/" and "Anime" give defi1=/t/Tirvalona/Skins/Anime/main.ico.
QByteArray skinKeys(const QString &skinFolder, const QByteArray &skin)
{
    const QByteArray folder = QFile::encodeName(skinFolder) + "Skins/" + skin + "/";
    return "[Skin]\r\ndefi1=" + folder + "main.ico\r\ndefi3=" + folder + "icon.ico\r\ndef=" + skin + "\r\n";
}

// Files without their folders, sorted the way treeOf() sorts. A newly installed file has to be
// added here at its sorted place, or the comparison fails.
const QStringList systemFiles = {
    "usr/bin/Tirvalona",
    "usr/bin/Tirvalonachan",
    "usr/libexec/tirvalona/tirvalona-start",
    "usr/share/applications/tirvalonachan.desktop",
    "usr/share/doc/tirvalona/changelog.gz",
    "usr/share/doc/tirvalona/copyright",
    "usr/share/icons/hicolor/128x128/apps/tirvalonachan.png",
    "usr/share/icons/hicolor/256x256/apps/tirvalonachan.png",
    "usr/share/icons/hicolor/48x48/apps/tirvalonachan.png",
    "usr/share/icons/hicolor/64x64/apps/tirvalonachan.png",
    "usr/share/icons/hicolor/scalable/apps/tirvalonachan.svg",
    "usr/share/man/man1/Tirvalona.1.gz",
    "usr/share/man/man1/Tirvalonachan.1.gz",
    "usr/share/metainfo/org.example.tirvalonachan.metainfo.xml",
    "usr/share/tirvalona/Skins/Anime/icon.ico",
    "usr/share/tirvalona/Skins/Anime/main.ico",
    "usr/share/tirvalona/Skins/Butterfly/icon.ico",
    "usr/share/tirvalona/Skins/Butterfly/main.ico",
    "usr/share/tirvalona/Skins/JGirls/icon.ico",
    "usr/share/tirvalona/Skins/JGirls/main.ico",
};

class StagedInstall : public ::testing::Test {
protected:
    // The parent stages; the child of a read-only run finds the tree made.
    void SetUp() override
    {
        // The child is given the parent's stage and finds home beside it. Home lies outside the
        // read-only mount, so the program can still write its settings there. Nothing is installed
        // a second time.
        if (testing_support::inIsolatedChild()) {
            stage = testing_support::readOnlyPaths().at(0);
            home = QFileInfo(stage).path() + "/home";
            return;
        }
        ASSERT_TRUE(scratch.isValid());
        stage = scratch.path() + "/stage";
        home = scratch.path() + "/home";
        // Made by hand before the install, so that the later check finds an existing and empty
        // folder.
        ASSERT_TRUE(QDir().mkpath(home));
        QProcessEnvironment environment = userEnvironment(home);
        // CMake puts DESTDIR in front of the prefix, so /usr/bin/Tirvalona lands in
        // stage/usr/bin/Tirvalona and the real /usr is not touched.
        environment.insert("DESTDIR", stage);
        const Finished install =
            run(CMAKE_COMMAND_PATH, {"--install", TIRVALONA_BUILD_DIR, "--prefix", "/usr"}, environment);
        ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    }

    QString staged(const QString &path) const { return stage + "/" + path; }

    // Belongs to the fixture, so the staged tree lasts until the test, with any child it starts,
    // is over. The child has one of its own and leaves it unused.
    QTemporaryDir scratch;
    QString stage, home;
};

TEST_F(StagedInstall, EveryFileIsInItsPlaceAndNothingElseAnywhere)
{
    QStringList files;
    for (const QString &entry : treeOf(stage))
        if (!entry.endsWith('/'))
            files << entry;
    EXPECT_EQ(files, systemFiles);
    EXPECT_EQ(treeOf(home), QStringList()) << "nothing into the installing user's home";
    for (const char *program : {"usr/bin/Tirvalona", "usr/bin/Tirvalonachan", "usr/libexec/tirvalona/tirvalona-start"})
        EXPECT_TRUE(QFileInfo(staged(program)).isExecutable()) << program;
}

TEST_F(StagedInstall, TheDesktopAndCatalogueEntriesPassTheirValidators)
{
    struct Validator {
        const char *program;
        QStringList arguments;
    };
    // --no-net keeps the result independent of the network.
    const Validator validators[] = {
        {"desktop-file-validate", {staged("usr/share/applications/tirvalonachan.desktop")}},
        {"appstreamcli",
         {"validate", "--no-net", "--pedantic", staged("usr/share/metainfo/org.example.tirvalonachan.metainfo.xml")}},
    };
    for (const Validator &validator : validators) {
        SCOPED_TRACE(validator.program);
        const QString found = QStandardPaths::findExecutable(validator.program);
        // A missing tool skips the rest of the test, including the validators that come later in
        // the list.
        if (found.isEmpty())
            GTEST_SKIP() << validator.program << " is missing: run tools/setup.sh";
        const Finished checked = run(found, validator.arguments, QProcessEnvironment::systemEnvironment());
        EXPECT_EQ(checked.exitCode, 0) << checked.output.toStdString();
    }
}

TEST_F(StagedInstall, MountedReadOnlyItStartsKeepsASkinChoiceInTheUsersConfigAndStaysUnchanged)
{
    if (testing_support::inIsolatedChild()) {
        // Shows that the mount really refuses writes. Otherwise an unchanged tree would prove
        // little, and the program might have had a writable folder to fall back on.
        QFile probe(staged("usr/bin/probe"));
        ASSERT_FALSE(probe.open(QIODevice::WriteOnly)) << "the staged tree is read-only";
        const Finished chosen = chooseSkin(staged("usr/bin/Tirvalonachan"), home, "JGirls");
        EXPECT_EQ(chosen.exitCode, 0) << chosen.output.toStdString();
        return;
    }
    // Taken before the child runs and with sizes and times, so even a file rewritten with the same
    // content would differ in the last comparison.
    const QStringList before = treeOf(stage, true);
    const auto isolated = testing_support::runIsolated(Isolation::MountNamespace, {stage});
    if (!isolated.ran)
        GTEST_SKIP() << isolated.skipReason;
    EXPECT_EQ(isolated.exitStatus, 0);
    // The stored paths lie under the stage although the prefix was /usr: the program finds its
    // skins from where it is started and not from a fixed path. The settings go to .config under
    // home, as no XDG folder is set.
    EXPECT_EQ(testing_support::bytesOf(home + "/.config/tirvalona/data.ini"),
              skinKeys(staged("usr/share/tirvalona/"), "JGirls"));
    EXPECT_EQ(treeOf(stage, true), before);
}

TEST(PortableInstall, TheProgramFolderRunsWhereItIsAndKeepsItsSettingsBesideThePrograms)
{
    QTemporaryDir scratch;
    const QString folder = scratch.path() + "/Tirvalona", home = scratch.path() + "/home";
    ASSERT_TRUE(QDir().mkpath(home));
    const Finished install =
        run(CMAKE_COMMAND_PATH, {"--install", TIRVALONA_BUILD_DIR, "--prefix", folder, "--component", "portable"},
            userEnvironment(home));
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    // This list has the folders too, unlike systemFiles. It is compared before the first start,
    // because choosing a skin adds data.ini to the folder.
    const QStringList programFolder = {"Skins/",
                                       "Skins/Anime/",
                                       "Skins/Anime/icon.ico",
                                       "Skins/Anime/main.ico",
                                       "Skins/Butterfly/",
                                       "Skins/Butterfly/icon.ico",
                                       "Skins/Butterfly/main.ico",
                                       "Skins/JGirls/",
                                       "Skins/JGirls/icon.ico",
                                       "Skins/JGirls/main.ico",
                                       "Tirvalona",
                                       "Tirvalonachan",
                                       "copyright",
                                       "tirvalona-start"};
    EXPECT_EQ(treeOf(folder), programFolder);

    const Finished chosen = chooseSkin(folder + "/Tirvalonachan", home, "Anime");
    EXPECT_EQ(chosen.exitCode, 0) << chosen.output.toStdString();
    // The folder is passed with its slash, as skinKeys() needs it.
    EXPECT_EQ(testing_support::bytesOf(folder + "/data.ini"), skinKeys(folder + "/", "Anime"));
    // treeOf() lists hidden entries, so a .config or .cache folder would show here.
    EXPECT_EQ(treeOf(home), QStringList()) << "a portable program keeps nothing in the home folder";
}

} // namespace
