// Failures from real conditions and cancelled runs: whatever happens, the
// chosen file is exactly as it was or exactly the result. As root only a
// read-only mount, a tiny file system or an unprivileged user makes a file
// or folder unusable, so those tests run again isolated (support/isolated_run.h).
#include "gui/filetools/file_page_fixture.h"

#include "support/fault_loop.h"
#include "support/isolated_run.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <sys/stat.h>

using testing_support::bytesOf;
using testing_support::Isolation;
using testing_support::writeBytes;

namespace {

// Drives the file page's click through refused opens, failed reads, full disks, failed renames,
// cancelled runs and swapped work files, then checks what was reported and what is left on disk. A
// click runs its ticked stages in order: counting, replace by way of temp.ds9, then add-text by
// way of temp1.ds9, which builds on the replace result when there is one. The tests set check
// boxes and fields, call services.clear() so that earlier events don't count, run the click, and
// compare the recorded events in order. Field contents and ticks outlive a click, so the loops set
// again whatever the previous pass may have changed.
class FileFailures : public FilePageTest {
protected:
    // Counts from an earlier, successful run, to see which fields a failure touches.
    void countSomething()
    {
        // Counting alone is ticked, so this run writes no work file and leaves the other two
        // stages off for the caller to switch on.
        tick("CheckBox9f", true);
        tick("CheckBox7f", false);
        tick("CheckBox8f", false);
        writeBytes(userFile("earlier.txt"), "Ab1!");
        name(userFile("earlier.txt"));
        type("LabeledEdit7f", "b");
        run();
        ASSERT_EQ(counts(), earlierCounts);
    }
    // "Ab1!" has one character of each of the four kinds, four characters in all, and the search
    // text "b" occurs in it once. None of the values is empty or zero, so a field that was cleared
    // or counted afresh shows up as a difference.
    const QStringList earlierCounts{"1", "1", "1", "1", "4", "1"};

    using Events = std::vector<testing_support::Event>;
    static testing_support::Event errorSound() { return {testing_support::Event::Sound, {}, platform::Sound::Error}; }
    static testing_support::Event message(const QString &text) { return {testing_support::Event::Message, text}; }
    static testing_support::Event errorBox(const QString &text) { return {testing_support::Event::Error, text}; }
};

// The two kinds of stage report an empty name differently. Counting plays the error sound, shows
// its message, empties its fields and lets the click go on; a writing stage ends the click with an
// error box. In the second row replace and add-text are both ticked, yet one box is expected,
// because the failed replace keeps add-text from starting.
TEST_F(FileFailures, AnEmptyNameEmptiesTheFieldsAndEndsTheWritingStagesWithCode6)
{
    const struct Row {
        const char *name;
        bool count, replace, add;
        Events events;
    } rows[] = {
        {"counting only", true, false, false, {errorSound(), message("Soubor neotevřen!")}},
        {"counting, then replace",
         true,
         true,
         true,
         {errorSound(), message("Soubor neotevřen!"), errorBox("I/O error 6.")}},
        {"replace only", false, true, true, {errorBox("I/O error 6.")}},
        {"add-text only", false, false, true, {errorBox("I/O error 6.")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Seeded afresh in each pass, because a row that counts leaves the six count fields and
        // the search text empty.
        countSomething();
        services.clear();
        name("");
        tick("CheckBox9f", row.count);
        tick("CheckBox7f", row.replace);
        tick("CheckBox8f", row.add);
        run();
        EXPECT_EQ(services.events, row.events);
        EXPECT_EQ(counts(), row.count ? QStringList(6, QString()) : earlierCounts);
        // The search text goes the way of the counts: emptied when counting failed on the name,
        // still "b" when counting was not ticked.
        EXPECT_EQ(edit("LabeledEdit7f")->text(), row.count ? "" : "b");
        EXPECT_FALSE(QFile::exists(workFile("temp.ds9"))) << "a stage that failed leaves no work file";
        EXPECT_FALSE(QFile::exists(workFile("temp1.ds9")));
    }
}

// Unlike an empty name, a missing file ends the click in whichever stage meets it first, counting
// included. That is why a single box is expected with up to three stages ticked, and why both the
// old counts and the typed name stay in their fields.
TEST_F(FileFailures, AMissingFileEndsTheClickInTheErrorBox)
{
    for (const bool counting : {true, false}) {
        SCOPED_TRACE(counting ? "counting" : "replace");
        countSomething();
        services.clear();
        name(userFile("chybi.txt"));
        tick("CheckBox9f", counting);
        tick("CheckBox7f", true);
        tick("CheckBox8f", true);
        run();
        EXPECT_EQ(services.events, Events{errorBox("File not found.")});
        EXPECT_EQ(counts(), earlierCounts) << "the counts keep the last run's values";
        EXPECT_EQ(edit("LabeledEdit0f")->text(), userFile("chybi.txt"));
        EXPECT_FALSE(QFile::exists(workFile("temp.ds9")));
        EXPECT_FALSE(QFile::exists(workFile("temp1.ds9")));
    }
    // A name in a folder that is not there.
    name(userFile("chybi/a.txt"));
    // The ticks still stand as the loop's last pass left them, with counting off, so it is the
    // replace stage that rejects this name.
    services.clear();
    run();
    EXPECT_EQ(services.errors(), QStringList{"Invalid filename."});
}

TEST_F(FileFailures, AReadFailureIsReportedAsChybaAndTheClickGoesOn)
{
    // Reading a process's own memory at its first page fails with EIO.
    name("/proc/self/mem");
    // Counting is still ticked from the start, so it meets the read error first; add-text is
    // ticked to show that the click carries on afterwards.
    tick("CheckBox8f", true);
    run();
    // The read error arrives as 1000 plus the system's errno: EIO is 5, hence 1005. Counting then
    // empties the name field, so add-text finds no name and ends with the same code 6 as for an
    // empty name.
    EXPECT_EQ(services.events,
              (Events{errorSound(), message("Chyba.\r(EInOutError; I/O error 1005)"), errorBox("I/O error 6.")}))
        << "the add-text stage then meets the emptied name";
    EXPECT_EQ(counts(), QStringList(6, QString()));
    EXPECT_TRUE(edit("LabeledEdit0f")->text().isEmpty());
}

TEST_F(FileFailures, AnUnreadableFile)
{
    // Root may read a file whatever its permission bits say, so the refusal can be seen only as an
    // unprivileged user.
    RUN_ISOLATED(Isolation::Nobody);
    writeBytes(userFile("secret.txt"), "abc");
    ASSERT_TRUE(QFile::setPermissions(userFile("secret.txt"), QFile::WriteOwner));
    pick(userFile("secret.txt"));
    // Picking a file lists it at once, and the listing reports a failed open in a message of its
    // own. The stages of a click report the same refusal through the error box instead, as the
    // next checks show.
    EXPECT_EQ(services.messages(), QStringList{"Soubor nenalezen.\r(EFOpenError; Cannot open file \"" +
                                               userFile("secret.txt") + "\". Permission denied)"});
    services.clear();
    tick("CheckBox7f", true);
    run();
    EXPECT_EQ(services.events, Events{errorBox("File access denied.")});
    EXPECT_EQ(counts(), QStringList(6, QString())) << "never counted";
    services.clear();
    // With counting off, replace is the first stage to open the file, and it must give the same
    // report without leaving a work file.
    tick("CheckBox9f", false);
    run();
    EXPECT_EQ(services.events, Events{errorBox("File access denied.")});
    EXPECT_FALSE(QFile::exists(workFile("temp.ds9")));
}

// The chosen file's folder is read-only: the result cannot take its place.
TEST_F(FileFailures, AReadOnlyFolderKeepsTheChosenFileAndTheResult)
{
    RUN_ISOLATED(Isolation::MountNamespace);
    const QByteArray source = "banana\r\n";
    writeBytes(userFile("chosen.txt"), source);
    // Binding the folder onto itself read-only makes writes fail even for root. The chosen file
    // has to be written before this, since nothing can be created here afterwards.
    ASSERT_TRUE(testing_support::bindMount(userDir.path(), userDir.path(), true)) << strerror(errno);
    name(userFile("chosen.txt"));
    tick("CheckBox9f", false);
    // The replace pass has to come first: it expects no temp1.ds9, and the add-text pass leaves
    // one behind.
    for (const bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "replace saved" : "add-text saved");
        services.clear();
        tick("CheckBox7f", replace);
        tick("CheckBox8f", true);
        tick("CheckBox2f", replace);
        tick("CheckBox5f", !replace);
        type("LabeledEdit8f", "a");
        type("LabeledEdit9f", "o");
        run();
        EXPECT_EQ(services.events, Events{errorBox("File access denied.")});
        EXPECT_EQ(bytesOf(userFile("chosen.txt")), source);
        if (replace) {
            EXPECT_EQ(bytesOf(workFile("temp.ds9")), "bonono\r\n") << "the result stays under its temporary name";
            EXPECT_FALSE(QFile::exists(workFile("temp1.ds9"))) << "the add-text stage did not run";
        } else {
            // Replace is off in this pass and no text to add was typed, so the add-text result
            // equals the source.
            EXPECT_EQ(bytesOf(workFile("temp1.ds9")), "banana\r\n");
        }
    }
    // Unmounted before the fixture goes, so that the temporary folder can be removed.
    testing_support::unmount(userDir.path());
}

TEST_F(FileFailures, AProgramFolderThatCannotBeWritten)
{
    RUN_ISOLATED(Isolation::MountNamespace);
    writeBytes(userFile("chosen.txt"), "banana\r\n");
    ASSERT_TRUE(testing_support::bindMount(programDir.path(), programDir.path(), true)) << strerror(errno);
    name(userFile("chosen.txt"));
    for (const bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "replace" : "add-text");
        services.clear();
        tick("CheckBox7f", replace);
        tick("CheckBox8f", !replace);
        tick("CheckBox2f", true);
        tick("CheckBox5f", true);
        run();
        EXPECT_EQ(services.events, Events{errorBox("File access denied.")});
        // "banana" gives six lower-case letters and a total of 6, so the line end is not counted.
        // The last field stays empty because no search text was given.
        EXPECT_EQ(counts(), (QStringList{"0", "6", "0", "0", "6", ""})) << "counting comes first and works";
        EXPECT_EQ(bytesOf(userFile("chosen.txt")), "banana\r\n");
    }
    testing_support::unmount(programDir.path());
}

TEST_F(FileFailures, AFullDiskUnderTheWorkFile)
{
    RUN_ISOLATED(Isolation::MountNamespace);
    const QByteArray big(256 * 1024, 'a');
    writeBytes(userFile("big.txt"), big);
    // The work file would need 256 KiB on a file system of 64 KiB, so writing fails part way. The
    // chosen file lies outside this mount and can still be read in full.
    ASSERT_TRUE(testing_support::mountTmpfs(programDir.path(), "size=64k")) << strerror(errno);
    name(userFile("big.txt"));
    tick("CheckBox9f", false);
    tick("CheckBox7f", true);
    tick("CheckBox8f", true);
    tick("CheckBox2f", true);
    run();
    EXPECT_EQ(services.events, Events{errorBox("Disk full.")});
    EXPECT_EQ(bytesOf(userFile("big.txt")), big);
    EXPECT_FALSE(QFile::exists(workFile("temp.ds9"))) << "the half-written work file is gone";
    EXPECT_FALSE(QFile::exists(workFile("temp1.ds9")));
    testing_support::unmount(programDir.path());
}

// The program folder on a file system of its own: a saved result is copied
// beside the chosen file and renamed there.
TEST_F(FileFailures, SavingAcrossFileSystems)
{
    RUN_ISOLATED(Isolation::MountNamespace);
    // A rename cannot cross file systems, so with the work file on a tmpfs the save has to take
    // the way through a copy.
    ASSERT_TRUE(testing_support::mountTmpfs(programDir.path(), "size=1m")) << strerror(errno);
    writeBytes(userFile("chosen.txt"), "banana\r\n");
    name(userFile("chosen.txt"));
    tick("CheckBox9f", false);
    tick("CheckBox7f", true);
    tick("CheckBox2f", true);
    type("LabeledEdit8f", "a");
    type("LabeledEdit9f", "o");
    run();
    EXPECT_TRUE(services.events.empty());
    EXPECT_EQ(bytesOf(userFile("chosen.txt")), "bonono\r\n");
    EXPECT_FALSE(QFile::exists(workFile("temp.ds9")));

    // Now the chosen file's own file system is too full for the copy.
    const QByteArray whole(40 * 1024, 'a');
    // The new mount hides the first chosen.txt, so the file is written again under the same path.
    // The 40 KiB original and its 40 KiB copy would need 80 KiB of the 64 available, while the
    // work file fits into the program folder's 1 MiB.
    ASSERT_TRUE(testing_support::mountTmpfs(userDir.path(), "size=64k")) << strerror(errno);
    writeBytes(userFile("chosen.txt"), whole);
    services.clear();
    run();
    EXPECT_EQ(services.events, Events{errorBox("Disk full.")});
    EXPECT_EQ(bytesOf(userFile("chosen.txt")), whole);
    // Hidden files are listed too, so that a partial copy left under a dotted name would be
    // noticed.
    EXPECT_EQ(QDir(userDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"chosen.txt"});
    // The failed save keeps the finished result in the work file, with each "a" already turned
    // into "o".
    EXPECT_EQ(bytesOf(workFile("temp.ds9")), QByteArray(40 * 1024, 'o'));
    testing_support::unmount(userDir.path());
    testing_support::unmount(programDir.path());
}

// A rename that the system refuses (the chosen file is a mount point) must not
// cost the user the file: it is not deleted first.
TEST_F(FileFailures, AFailedRenameLeavesTheChosenFileWhole)
{
    RUN_ISOLATED(Isolation::MountNamespace);
    const QByteArray source = "banana\r\n";
    writeBytes(userFile("chosen.txt"), source);
    // Bound onto itself but still writable, the file is a mount point, and the system refuses to
    // rename another file over it with EBUSY.
    ASSERT_TRUE(testing_support::bindMount(userFile("chosen.txt"), userFile("chosen.txt"), false)) << strerror(errno);
    name(userFile("chosen.txt"));
    tick("CheckBox9f", false);
    for (const bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "replace saved" : "add-text saved");
        services.clear();
        // One writing stage is ticked in each pass, so the single error belongs to the save that
        // the trace names.
        tick("CheckBox7f", replace);
        tick("CheckBox8f", !replace);
        tick("CheckBox2f", true);
        tick("CheckBox5f", true);
        run();
        EXPECT_EQ(services.events, Events{errorBox("I/O error 1016.")}); // EBUSY
        EXPECT_EQ(bytesOf(userFile("chosen.txt")), source);
    }
    testing_support::unmount(userFile("chosen.txt"));
}

// Every system call of a click that saves, failing in turn: the chosen file
// is always exactly as it was or exactly the result, nothing is left beside
// it, and a click that did not produce the result says so.
TEST_F(FileFailures, EveryFailingCallLeavesTheChosenFileOldOrNew)
{
    const QByteArray source = "banana\r\nx\r\n";
    // Replacing "a" with "o" turns "banana" into "bonono" and leaves "x" alone; add-text then puts
    // "> " before each line. Add-text works on the replace result even when that result itself is
    // not saved, which is why the third combination also ends in `both`.
    const QByteArray replaced = "bonono\r\nx\r\n", both = "> bonono\r\n> x\r\n";
    const struct Combination {
        const char *name;
        bool saveReplaced, saveAdded;
        QByteArray result;
    } combinations[] = {
        {"both saved", true, true, both},
        {"replace saved", true, false, replaced},
        {"add-text saved", false, true, both},
    };
    name(userFile("chosen.txt"));
    tick("CheckBox7f", true);
    tick("CheckBox8f", true);
    type("LabeledEdit8f", "a");
    type("LabeledEdit9f", "o");
    type("LabeledEdit10f", "> ");
    for (const Combination &combination : combinations)
        for (const testing_support::FaultMode &mode : testing_support::faultModes()) {
            SCOPED_TRACE(std::string(combination.name) + ", " + mode.name);
            tick("CheckBox2f", combination.saveReplaced);
            tick("CheckBox5f", combination.saveAdded);
            const int runs = testing_support::runFaultLoop(
                mode,
                [&] {
                    name(userFile("chosen.txt")); // a failed count empties the field
                    writeBytes(userFile("chosen.txt"), source);
                    QFile::remove(workFile("temp.ds9"));
                    QFile::remove(workFile("temp1.ds9"));
                    // The check judges a run by its recorded errors, so events of the run before
                    // must be gone.
                    services.clear();
                },
                [&] { run(); },
                [&](const testing_support::FaultRun &run) {
                    SCOPED_TRACE(run.label());
                    const QByteArray chosen = bytesOf(userFile("chosen.txt"));
                    // A fault in the counting stage also ends up among the errors: counting gives
                    // a message and empties the name, and the replace stage then fails on the
                    // empty name.
                    if (services.errors().isEmpty())
                        EXPECT_EQ(chosen, combination.result) << "no message, so the result must be there";
                    else
                        // A saved replace result is a whole state too: the add-text stage may fail after it.
                        EXPECT_TRUE(chosen == source || chosen == combination.result ||
                                    (combination.saveReplaced && chosen == replaced))
                            << chosen.toStdString();
                    EXPECT_EQ(QDir(userDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"chosen.txt"});
                    // A run in which no fault fired is an undisturbed click and must not report
                    // anything.
                    if (!run.fired) {
                        EXPECT_TRUE(services.events.empty());
                    }
                });
            // The lower bound keeps the loop from passing without having put enough of the click's
            // calls to the test.
            EXPECT_GE(runs, mode.shortWrite ? 2 : 10) << "the click reaches the system through the file layer";
        }
}

// Adds what a test needs to stop a click half way: a progress window without delay, a file large
// enough to keep the stages busy, and a timer that presses the cancel button. The label and value
// seen at that moment are kept for the test to check.
class CancelledRun : public FileFailures {
protected:
    void SetUp() override
    {
        // The base starts the program, and page() can be used only after that.
        FileFailures::SetUp();
        page().setProgressDelay(0);
        // Several blocks, so that every stage asks more than once.
        big = QByteArray(3 * 1024 * 1024 + 5, 'a');
        // Lines of 80 letters and a line feed, 81 bytes each. The 3145733 bytes hold 38836 such
        // lines and a last one of 17 letters without a line end.
        for (qsizetype i = 80; i < big.size(); i += 81)
            big[i] = '\n';
    }

    // Clicks the progress window's cancel button as soon as it names `stage`.
    void cancelAt(const QString &stage)
    {
        // Must be set up before the click, which does not return until its stages are over. The
        // timer fires whenever the running click lets events through, and looks for the window
        // anew each time.
        auto *watch = new QTimer(&page());
        QObject::connect(watch, &QTimer::timeout, watch, [this, watch, stage] {
            auto *progress = app->form1().findChild<QProgressDialog *>("RunProgress");
            if (!progress || !progress->isVisible() || !progress->labelText().endsWith(stage))
                return;
            // Both are read before the mouse click, because cancelling resets the dialog.
            shownLabel = progress->labelText();
            shownValue = progress->value();
            QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
            // Stops the watching after one cancel. The timer is deleted later rather than here,
            // since this function is running from its own signal.
            watch->deleteLater();
        });
        watch->start(0);
    }

    QByteArray big;
    QString shownLabel;
    // Stays at -1 if the cancel button was never pressed, which fails a check for 0 to 100.
    int shownValue = -1;
};

TEST_F(CancelledRun, DuringCountingTheCountsStayAndNothingElseRuns)
{
    // Leaves known counts in the fields and counting ticked, so the cancelled click begins with
    // the counting stage.
    countSomething();
    services.clear();
    writeBytes(userFile("big.txt"), big);
    name(userFile("big.txt"));
    tick("CheckBox7f", true);
    tick("CheckBox8f", true);
    cancelAt("Počet znaků");
    run();
    EXPECT_EQ(shownLabel, "big.txt\nPočet znaků");
    EXPECT_TRUE(services.events.empty());
    EXPECT_EQ(counts(), earlierCounts);
    EXPECT_FALSE(QFile::exists(workFile("temp.ds9")));
    EXPECT_FALSE(QFile::exists(workFile("temp1.ds9")));
}

TEST_F(CancelledRun, ASavingStageStopsWithTheChosenFileUntouchedAndItsWorkFileGone)
{
    // The rows cancel three points of the same click. "Zobrazit" here is the display of the
    // replace result, which comes before add-text, so temp1.ds9 is still untouched then. The
    // second row leaves a whole temp.ds9 behind, and the third shows that a later cancelled click
    // removes it.
    const struct Row {
        const char *stage;
        bool replaceDone; // temp.ds9 is whole
    } rows[] = {{"Vyhledat a nahradit", false}, {"Přidat text", true}, {"Zobrazit", false}};
    writeBytes(userFile("big.txt"), big);
    name(userFile("big.txt"));
    tick("CheckBox9f", false);
    tick("CheckBox7f", true);
    tick("CheckBox8f", true);
    tick("CheckBox5f", true);
    type("LabeledEdit8f", "a");
    type("LabeledEdit9f", "o");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.stage);
        // Serves as a marker: it survives if add-text did not start, and is gone if that stage was
        // cancelled at work.
        writeBytes(workFile("temp1.ds9"), "an earlier result");
        services.clear();
        cancelAt(row.stage);
        run();
        EXPECT_EQ(shownLabel, QString("big.txt\n") + row.stage);
        EXPECT_GE(shownValue, 0);
        EXPECT_LE(shownValue, 100);
        EXPECT_TRUE(services.events.empty());
        EXPECT_EQ(bytesOf(userFile("big.txt")), big);
        EXPECT_EQ(QFile::exists(workFile("temp.ds9")), row.replaceDone);
        if (!row.replaceDone)
            EXPECT_EQ(bytesOf(workFile("temp1.ds9")), "an earlier result") << "the add-text stage did not run";
        else
            EXPECT_FALSE(QFile::exists(workFile("temp1.ds9")));
    }
}

// Between a stage and its save the program takes events, and whatever can
// write the work folder may point a work file's name at a file of someone
// else's meanwhile. That file is then neither read, changed nor moved.
TEST_F(FileFailures, AWorkFileSwappedForALinkIsNeitherReadNorSaved)
{
    const struct Row {
        const char *name;
        bool replace, saveReplaced, addText, showAdded, saveAdded;
        const char *swapped; // the work file, swapped as the progress window names...
        const char *stage;   // ...this stage
    } rows[] = {
        {"the replace result saved", true, true, false, false, false, "temp.ds9", "Vyhledat a nahradit"},
        {"add-text from the unsaved replace result", true, false, true, false, true, "temp.ds9", "Vyhledat a nahradit"},
        {"the add-text result shown", false, false, true, true, true, "temp1.ds9", "Zobrazit"},
    };
    // The swap waits for the progress window's label, so the window must exist from the start of
    // the click.
    page().setProgressDelay(0);
    const QByteArray source = "banana\r\n", foreign = "someone else's\r\n";
    const QString foreignFile = userFile("foreign.txt");
    tick("CheckBox9f", false);
    // The replace result is not shown, so in the third row "Zobrazit" can mean only the display of
    // the add-text result.
    tick("CheckBox3f", false);
    type("LabeledEdit8f", "a");
    type("LabeledEdit9f", "o");
    type("LabeledEdit10f", "> ");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        writeBytes(userFile("chosen.txt"), source);
        writeBytes(foreignFile, foreign);
        // A mode narrower than usual, so that a save which passed permissions on through the link
        // would be seen in the check below.
        ASSERT_EQ(::chmod(QFile::encodeName(foreignFile).constData(), 0600), 0);
        name(userFile("chosen.txt"));
        tick("CheckBox7f", row.replace);
        tick("CheckBox2f", row.saveReplaced);
        tick("CheckBox8f", row.addText);
        tick("CheckBox6f", row.showAdded);
        tick("CheckBox5f", row.saveAdded);
        services.clear();
        memo().clear();

        bool swapped = false;
        auto *watch = new QTimer(&page());
        QObject::connect(watch, &QTimer::timeout, watch, [&, watch] {
            auto *progress = app->form1().findChild<QProgressDialog *>("RunProgress");
            const QString work = workFile(row.swapped);
            // The label may name the stage before its work file exists, so the swap waits for
            // both.
            if (!progress || !progress->labelText().endsWith(row.stage) || !QFileInfo(work).isFile())
                return;
            // Both steps run inside one timer call, so the click cannot go on between the removal
            // and the new link.
            swapped = QFile::remove(work) && QFile::link(foreignFile, work);
            watch->deleteLater();
        });
        watch->start(0);
        run();

        ASSERT_TRUE(swapped) << "the swap happened during the click";
        EXPECT_EQ(services.events, Events{errorBox("File access denied.")});
        EXPECT_EQ(bytesOf(userFile("chosen.txt")), source);
        // Had the link itself been renamed into place, the chosen file would now be a link.
        EXPECT_FALSE(QFileInfo(userFile("chosen.txt")).isSymLink());
        EXPECT_EQ(bytesOf(foreignFile), foreign);
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(foreignFile).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u) << "its mode is untouched";
        EXPECT_EQ(memo().lineCount(), 0) << "nothing of it is shown";
        const QFileInfo added(workFile("temp1.ds9"));
        // In the third row this name may be the planted link itself, whose target is foreign by
        // design. Only a regular file here is a result the program wrote.
        if (added.isFile() && !added.isSymLink()) {
            EXPECT_FALSE(bytesOf(added.filePath()).contains("someone")) << "nothing of it is read into a result";
        }
    }
}

TEST_F(CancelledRun, TheProgressWindowSaysStornoAndItsBarReaches100)
{
    writeBytes(userFile("big.txt"), big);
    QString cancelText;
    int highest = -1;
    auto *watch = new QTimer(&page());
    QObject::connect(watch, &QTimer::timeout, watch, [&, watch] {
        auto *progress = app->form1().findChild<QProgressDialog *>("RunProgress");
        if (!progress || !progress->isVisible())
            return;
        cancelText = progress->findChild<QPushButton *>()->text();
        // Polling could miss the last value if the window closes between two ticks, so the bar's
        // own signal is followed from the first sight of the window.
        QObject::connect(progress->findChild<QProgressBar *>(), &QProgressBar::valueChanged, progress,
                         [&](int value) { highest = std::max(highest, value); });
        watch->deleteLater();
    });
    watch->start(0);
    pick(userFile("big.txt"));
    EXPECT_EQ(cancelText, "Storno");
    EXPECT_EQ(highest, 100);
    // The 38836 line feeds make 38837 lines, counting the unterminated last one.
    EXPECT_EQ(memo().lineCount(), big.count('\n') + 1);
}

TEST_F(CancelledRun, AListingStoppedAfterItsFileWasOpenedLeavesTheTextAreaEmpty)
{
    // Gives the text area something to lose: after the cancelled listing it must hold neither this
    // text nor part of the big file.
    writeBytes(userFile("small.txt"), "shown before");
    pick(userFile("small.txt"));
    ASSERT_EQ(memo().lineCount(), 1);
    writeBytes(userFile("big.txt"), big);
    cancelAt("Vypsat soubor");
    pick(userFile("big.txt"));
    EXPECT_EQ(shownLabel, "big.txt\nVypsat soubor");
    EXPECT_EQ(memo().lineCount(), 0);
    EXPECT_EQ(edit("LabeledEdit0f")->text(), userFile("big.txt"));
    EXPECT_TRUE(services.events.empty());
}

// Without a delay of its own the page shows its progress once a click has run
// for half a second. The click is held up in its own message box: the counting
// stage's "Chyba." report, after which the add-text stage starts.
TEST_F(FileFailures, TheProgressWindowAppearsAfterHalfASecond)
{
    // The two holds lie on either side of the 500 ms limit.
    for (const auto &[heldMs, shown] : {std::pair(300, false), std::pair(700, true)}) {
        SCOPED_TRACE(heldMs);
        name("/proc/self/mem"); // its first read fails with EIO
        tick("CheckBox8f", true);
        services.clear();
        // Only the message box is held, not the error box that ends the click. The sleep handles
        // no events, so the window can appear only once add-text is running. The value is copied
        // under its own name because a structured binding cannot be captured directly before
        // C++20.
        services.onBox = [heldMs = heldMs](const testing_support::Event &event) {
            if (event.kind == testing_support::Event::Message)
                QTest::qSleep(heldMs);
        };
        bool appeared = false;
        auto *watch = new QTimer(&page());
        QObject::connect(watch, &QTimer::timeout, watch, [&] {
            auto *progress = app->form1().findChild<QProgressDialog *>("RunProgress");
            appeared = appeared || (progress && progress->isVisible());
        });
        watch->start(0);
        run();
        // This timer watches the whole click instead of stopping itself, so it is deleted here,
        // before the variable it writes to goes out of scope.
        delete watch;
        services.onBox = nullptr;
        EXPECT_EQ(appeared, shown);
        // Without this check the short hold could pass merely because nothing ran after the
        // message.
        EXPECT_EQ(services.errors(), QStringList{"I/O error 6."}) << "the add-text stage ran";
    }
}

// An old work file that cannot be removed (a folder in its place) is reported
// as what it is, not as the "file exists" of the new file that then cannot be made.
TEST_F(FileFailures, AnOldWorkFileThatCannotBeRemovedIsReportedAsSuch)
{
    const struct Row {
        const char *workFile;
        bool replace;
    } rows[] = {{"temp.ds9", true}, {"temp1.ds9", false}};
    writeBytes(userFile("chosen.txt"), "banana\r\n");
    name(userFile("chosen.txt"));
    tick("CheckBox9f", false);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.workFile);
        // The inner folder keeps the outer one from being empty, so neither a file removal nor a
        // plain folder removal can clear the name.
        ASSERT_TRUE(QDir(programFolder_).mkpath(QString(row.workFile) + "/inside"));
        tick("CheckBox7f", row.replace);
        tick("CheckBox8f", !row.replace);
        services.clear();
        run();
        EXPECT_EQ(services.events, Events{errorBox("File access denied.")});
        EXPECT_EQ(bytesOf(userFile("chosen.txt")), "banana\r\n");
        EXPECT_TRUE(QFileInfo(workFile(row.workFile)).isDir());
        ASSERT_TRUE(QDir(workFile(row.workFile)).removeRecursively());
    }
}

} // namespace
