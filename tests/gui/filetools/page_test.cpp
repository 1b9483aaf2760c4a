// The file page and its settings dialog as a user meets them: picking and
// listing, the counts, the two writing stages with every save combination,
// the twin boxes and "Vyčistit".
#include "filetools/file_dialogs.h"
#include "gui/filetools/file_page_fixture.h"

#include "platform/cp1250.h"
#include "platform/qt_services.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>

using testing_support::bytesOf;
using testing_support::writeBytes;

namespace {

// Turns a UTF-8 literal into the single-byte text the files hold, so "č" is two bytes here in the
// source but one byte, 0xE8, on disk. Writing the literal directly would give every Czech letter
// the wrong bytes.
QByteArray cp1250(const char *utf8)
{
    return platform::toCp1250(QString::fromUtf8(utf8));
}

TEST_F(FilePageTest, PickingAFileListsItDecoded)
{
    // Mixes both kinds of break on purpose: CR LF, then a bare LF, then a second LF that makes an
    // empty line, and no break after "last". That gives four lines, with the tab kept as a tab.
    writeBytes(userFile("a.txt"), cp1250("Žluťoučký kůň\r\nsecond\tline\n\nlast"));
    pick(userFile("a.txt"));
    // Has to be an ASSERT, since the next lines read element 0, which does not exist if no dialog
    // was opened.
    ASSERT_EQ(services.fileDialogs.size(), 1u);
    EXPECT_EQ(services.fileDialogs[0].kind, platform::FileDialogSpec::Open);
    EXPECT_EQ(services.fileDialogs[0].filter, "Textové soubory|*.txt|Všechny soubory|*.*");
    EXPECT_EQ(services.fileDialogs[0].defaultExtension, "txt");
    EXPECT_EQ(edit("LabeledEdit0f")->text(), userFile("a.txt"));
    EXPECT_EQ(memoLines(), (QStringList{"Žluťoučký kůň", "second\tline", "", "last"}));
    // Opening the dialog is recorded in fileDialogs and not as an event, so an empty list here
    // means that picking gave no sound and no message.
    EXPECT_TRUE(services.events.empty());

    // A click into the file field picks too; a cancelled dialog changes nothing.
    services.fileAnswers.push_back({});
    QTest::mouseClick(edit("LabeledEdit0f"), Qt::LeftButton);
    // The second dialog opens although the field already holds a name. This differs from BitBtn4f,
    // which asks only while the field is empty.
    EXPECT_EQ(services.fileDialogs.size(), 2u);
    EXPECT_EQ(edit("LabeledEdit0f")->text(), userFile("a.txt"));
    EXPECT_EQ(memo().lineCount(), 4);
}

TEST_F(FilePageTest, ListingAsksForAFileOnlyWhileNoneIsNamed)
{
    writeBytes(userFile("a.txt"), "first");
    writeBytes(userFile("b.txt"), "second");
    // One answer for the one dialog that is expected. The second click below must get by without
    // asking.
    services.fileAnswers.push_back(userFile("a.txt"));
    click("BitBtn4f");
    EXPECT_EQ(memoLines(), QStringList{"first"});

    name(userFile("b.txt"));
    click("BitBtn4f");
    EXPECT_EQ(services.fileDialogs.size(), 1u) << "a named file was listed when it was picked";
    // b.txt holds "second", so the unchanged "first" shows that the button does not list a file
    // that is already named. It is the pick that lists.
    EXPECT_EQ(memoLines(), QStringList{"first"});
}

TEST_F(FilePageTest, AFileThatCannotBeListedIsReportedAndTheMemoKept)
{
    writeBytes(userFile("a.txt"), "kept");
    pick(userFile("a.txt"));
    // Drops what the first, successful pick left behind, so the checks below see the sound and the
    // message of the failing pick alone.
    services.clear();
    const QString missing = userFile("chybi.txt");
    pick(missing);
    EXPECT_EQ(services.sounds(), std::vector{platform::Sound::Error});
    EXPECT_EQ(services.messages(), QStringList{"Soubor nenalezen.\r(EFOpenError; Cannot open file \"" + missing +
                                               "\". No such file or directory)"});
    // The field takes the new name even though its listing failed, so afterwards the name and the
    // memo belong to different files: chybi.txt in the field, the lines of a.txt below it.
    EXPECT_EQ(edit("LabeledEdit0f")->text(), missing);
    EXPECT_EQ(memoLines(), QStringList{"kept"});
}

TEST_F(FilePageTest, CountsOfEveryClassAndTheSearchedCharacter)
{
    const struct Row {
        const char *name;
        // Where text follows 0x1A the literal is split in two. A hex escape takes in as many hex
        // digits as follow, so "\x1ACD" would be read as one oversized character.
        QByteArray bytes;
        const char *searched;
        // The fifth number is the sum of the first four, as in "aAa" with 1 + 2 = 3. The searched
        // count stands apart from it: "čČč" has a sum of 0 but finds "č" twice. With nothing to
        // search for, the sixth field stays empty and does not show "0".
        QStringList counts; // upper, lower, digits, special, all, searched
    } rows[] = {
        {"eight bytes", "AZaz09 !", "", {"2", "2", "2", "2", "8", ""}},
        {"Czech letters count nowhere", cp1250("čČ"), "", {"0", "0", "0", "0", "0", ""}},
        {"but can be searched", cp1250("čČč"), "č", {"0", "0", "0", "0", "0", "2"}},
        {"a line break counts nowhere", "ab\r\nC", "", {"1", "2", "0", "0", "3", ""}},
        {"case matters", "aAa", "a", {"1", "2", "0", "0", "3", "2"}},
        {"empty file", "", "", {"0", "0", "0", "0", "0", ""}},
        {"empty file, searched", "", "x", {"0", "0", "0", "0", "0", "0"}},
        {"nothing behind 0x1A",
         "ab\x1A"
         "CD!",
         "C",
         {"0", "2", "0", "0", "2", "0"}},
    };
    // The name is set once while each row rewrites the file under it, so every click has to read
    // the file afresh. Counts kept from an earlier row would show up as a mismatch.
    name(userFile("counted.txt"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        writeBytes(userFile("counted.txt"), row.bytes);
        type("LabeledEdit7f", QString::fromUtf8(row.searched));
        // Only the counting runs here, because CheckBox9f starts ticked and the boxes of the two
        // writing stages do not.
        run();
        EXPECT_EQ(counts(), row.counts);
        EXPECT_TRUE(services.events.empty());
    }
}

// The first character stays and what follows it is refused. For the replacement field this means
// that a user can put in one character or none, and none deletes the found one.
TEST_F(FilePageTest, TheSearchedCharacterFieldTakesOneCharacter)
{
    type("LabeledEdit7f", "ab");
    EXPECT_EQ(edit("LabeledEdit7f")->text(), "a");
    type("LabeledEdit8f", "xy");
    type("LabeledEdit9f", "zw");
    EXPECT_EQ(edit("LabeledEdit8f")->text(), "x");
    EXPECT_EQ(edit("LabeledEdit9f")->text(), "z");
}

TEST_F(FilePageTest, ReplaceWritesTempDs9AndShowsIt)
{
    const struct Row {
        const char *name;
        // Holds raw bytes, because the result is compared byte for byte with temp.ds9. In the 0x1A
        // row neither the end byte nor "ef" behind it reaches the result, and with nothing to find
        // the "x" goes unused.
        QByteArray source;
        const char *find, *replacement;
        QByteArray result;
        QStringList shown;
    } rows[] = {
        {"banana to bonono", "banana\r\n", "a", "o", "bonono\r\n", {"bonono"}},
        {"deletion", "banana\r\n", "a", "", "bnn\r\n", {"bnn"}},
        {"no find: a copy up to 0x1A",
         "ab\r\ncd\x1A"
         "ef",
         "",
         "x",
         "ab\r\ncd",
         {"ab", "cd"}},
        {"A leaves a alone", "aAa", "A", "b", "aba", {"aba"}},
        {"Czech letters", cp1250("řeka"), "ř", "Ř", cp1250("Řeka"), {"Řeka"}},
    };
    // Counting is switched off so that the run consists of the replacing stage alone.
    tick("CheckBox9f", false);
    tick("CheckBox7f", true);
    name(userFile("r.txt"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        writeBytes(userFile("r.txt"), row.source);
        type("LabeledEdit8f", QString::fromUtf8(row.find));
        type("LabeledEdit9f", QString::fromUtf8(row.replacement));
        run();
        EXPECT_TRUE(services.events.empty());
        EXPECT_EQ(bytesOf(workFile("temp.ds9")), row.result);
        // The save box CheckBox2f is unticked from the start, so the result stays in the work
        // folder and the chosen file is only read.
        EXPECT_EQ(bytesOf(userFile("r.txt")), row.source);
        // A final CR LF ends the last line and does not open another: "bonono\r\n" is shown as one
        // line, not two.
        EXPECT_EQ(memoLines(), row.shown);
    }
    // Without "Zobrazit" the memo keeps what it showed.
    tick("CheckBox3f", false);
    // The fields still hold "ř" and "Ř" from the last row. "new" has no "ř", so it has to come out
    // unchanged, which proves that the stage ran while the memo stayed behind.
    writeBytes(userFile("r.txt"), "new");
    run();
    EXPECT_EQ(bytesOf(workFile("temp.ds9")), "new");
    // Row 4 is the last one run, so its "Řeka" is what the memo showed before "Zobrazit" was
    // unticked.
    EXPECT_EQ(memoLines(), rows[4].shown);
}

TEST_F(FilePageTest, AWorkFolderNotMadeYetIsMadeByTheFirstStage)
{
    // The installed layout's cache folder, before anything was ever written there.
    start(QDir(programDir.path()).absolutePath() + "/cache/tirvalona/");
    tick("CheckBox9f", false);
    tick("CheckBox7f", true);
    writeBytes(userFile("r.txt"), "banana");
    name(userFile("r.txt"));
    type("LabeledEdit8f", "a");
    type("LabeledEdit9f", "o");
    // The folder has to be made outside replaceCharacter, which fails with code 3 when its target
    // lies in a folder that does not exist, as stages_test.cpp checks.
    run();
    EXPECT_TRUE(services.events.empty());
    EXPECT_EQ(bytesOf(workFile("temp.ds9")), "bonono");
}

TEST_F(FilePageTest, AddTextWritesTempDs9LinesEndingInCrLf)
{
    const struct Row {
        const char *name;
        QByteArray source;
        const char *text;
        bool atEnd;
        // Each line comes out with CR LF, whatever ended it in the source. "x\n\ny" has two bare
        // LFs and no final break, yet gives three full lines. An empty source has no lines, so no
        // text is added to it.
        QByteArray result;
    } rows[] = {
        {"before each line", "x\r\ny", "> ", false, "> x\r\n> y\r\n"},
        {"after each line, the empty one too", "x\n\ny", "!", true, "x!\r\n!\r\ny!\r\n"},
        {"an empty source", "", "!", true, ""},
        {"a lone CR is dropped", "a\rb\r\n", "-", false, "-ab\r\n"},
        {"Czech text", "a", "č", true, cp1250("ač\r\n")},
    };
    tick("CheckBox9f", false);
    tick("CheckBox8f", true);
    name(userFile("t.txt"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        writeBytes(userFile("t.txt"), row.source);
        type("LabeledEdit10f", QString::fromUtf8(row.text));
        click(control<QRadioButton>(row.atEnd ? "RadioButton2f" : "RadioButton1f"));
        run();
        EXPECT_TRUE(services.events.empty());
        EXPECT_EQ(bytesOf(workFile("temp1.ds9")), row.result);
        EXPECT_EQ(bytesOf(userFile("t.txt")), row.source);
        // This stage has a work file of its own, temp1.ds9. The file of the replacing stage must
        // not appear when that stage did not run.
        EXPECT_FALSE(QFile::exists(workFile("temp.ds9")));
        // Since every written line ends in CR LF, counting those pairs gives the number of lines
        // the memo should show, down to 0 for the empty source.
        EXPECT_EQ(memo().lineCount(), row.result.count("\r\n"));
    }
}

// Both stages over "banana" CR LF (a to o, "> " before each line), with every
// combination of their "Upravit a uložit" boxes.
TEST_F(FilePageTest, EverySaveCombinationLeavesTheChosenFileOldOrWhole)
{
    const QByteArray source = "banana\r\n";
    const struct Row {
        const char *name;
        // The four flags map to CheckBox7f, CheckBox8f, CheckBox2f and CheckBox5f. Each row sets
        // all four, so no row depends on the boxes an earlier one left ticked.
        bool replace, add, saveReplaced, saveAdded;
        QByteArray chosen;
        // A saved result does not stay behind in the work folder as well. When only the added text
        // is saved, temp.ds9 goes too, although its own box is not ticked. When only the
        // replacement is saved, temp1.ds9 still builds on the replaced text.
        const char *tempDs9; // nullptr: no such file
        const char *temp1Ds9;
    } rows[] = {
        {"both, neither saved", true, true, false, false, source, "bonono\r\n", "> bonono\r\n"},
        {"both, both saved", true, true, true, true, "> bonono\r\n", nullptr, nullptr},
        {"both, replace saved", true, true, true, false, "bonono\r\n", nullptr, "> bonono\r\n"},
        // Left open by the steps as written: the chosen file gets both changes.
        {"both, add-text saved", true, true, false, true, "> bonono\r\n", nullptr, nullptr},
        {"replace alone, saved", true, false, true, false, "bonono\r\n", nullptr, nullptr},
        {"add-text alone, saved", false, true, false, true, "> banana\r\n", nullptr, nullptr},
    };
    tick("CheckBox9f", false);
    type("LabeledEdit8f", "a");
    type("LabeledEdit9f", "o");
    type("LabeledEdit10f", "> ");
    name(userFile("chosen.txt"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Rows leave work files behind: the first leaves both and the third leaves temp1.ds9.
        // Without this removal the rows after them would find files where they expect none.
        QFile::remove(workFile("temp.ds9"));
        QFile::remove(workFile("temp1.ds9"));
        writeBytes(userFile("chosen.txt"), source);
        // Set after the file is written, since it must exist first. Saving puts new content under
        // this name, and the check below makes sure that the mode does not change with it.
        QFile::setPermissions(userFile("chosen.txt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        tick("CheckBox7f", row.replace);
        tick("CheckBox8f", row.add);
        tick("CheckBox2f", row.saveReplaced);
        tick("CheckBox5f", row.saveAdded);
        run();
        EXPECT_TRUE(services.events.empty());
        EXPECT_EQ(bytesOf(userFile("chosen.txt")), row.chosen);
        // Two more flags than were set above: Qt also reports the rights of the current user, who
        // owns this file, as ReadUser and WriteUser.
        EXPECT_EQ(QFile::permissions(userFile("chosen.txt")),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup)
            << "a saved file keeps its permissions";
        // The text "<missing>" stands for a file that is not there, so an absent file and an empty
        // one cannot be confused.
        EXPECT_EQ(bytesOf(workFile("temp.ds9")), row.tempDs9 ? QByteArray(row.tempDs9) : "<missing>");
        EXPECT_EQ(bytesOf(workFile("temp1.ds9")), row.temp1Ds9 ? QByteArray(row.temp1Ds9) : "<missing>");
        // With both "Zobrazit" boxes ticked the memo ends with the last result.
        EXPECT_EQ(memoLines(),
                  QStringList{QString::fromLatin1(row.add ? "> " : "") + (row.replace ? "bonono" : "banana")});
        // Hidden files are listed too, so that a leftover whose name starts with a dot would also
        // be noticed.
        EXPECT_EQ(QDir(userDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"chosen.txt"})
            << "no temporary file is left beside it";
    }
}

TEST_F(FilePageTest, AllThreeStagesInOneClick)
{
    writeBytes(userFile("c.txt"), "Aa\r\nb");
    name(userFile("c.txt"));
    type("LabeledEdit7f", "a");
    tick("CheckBox7f", true);
    tick("CheckBox8f", true);
    type("LabeledEdit8f", "a");
    type("LabeledEdit9f", "");
    click(control<QRadioButton>("RadioButton2f"));
    type("LabeledEdit10f", ";");
    run();
    // Counted on the source, before anything is replaced: "A" is upper, "a" and "b" are lower, and
    // the searched "a" is found once. Counting the replaced text would give one lower letter and
    // no find.
    EXPECT_EQ(counts(), (QStringList{"1", "2", "0", "0", "3", "1"}));
    EXPECT_EQ(bytesOf(workFile("temp.ds9")), "A\r\nb");
    // Built from temp.ds9 and not from the source: the "a" is already gone, and ";" closes both
    // lines, including "b", which had no break.
    EXPECT_EQ(bytesOf(workFile("temp1.ds9")), "A;\r\nb;\r\n");
    EXPECT_EQ(memoLines(), (QStringList{"A;", "b;"}));
    EXPECT_EQ(bytesOf(userFile("c.txt")), "Aa\r\nb");
}

TEST_F(FilePageTest, NoBoxTickedDoesNothing)
{
    tick("CheckBox9f", false);
    // The user cannot type into this read-only field, so the text is set from code. It serves as a
    // marker that would disappear if the run cleared or rewrote the counts.
    edit("LabeledEdit1f")->setText("7");
    run();
    // No file has been named either, and still there is no message, so a run with no stage chosen
    // does not get as far as asking for one.
    EXPECT_TRUE(services.events.empty());
    EXPECT_EQ(edit("LabeledEdit1f")->text(), "7");
    EXPECT_FALSE(QFile::exists(workFile("temp.ds9")));
}

TEST_F(FilePageTest, TheStageBoxesAreTwinsOfTheDialogsAndSettleAtOnce)
{
    const struct {
        const char *pageBox, *dialogBox;
    } pairs[] = {{"CheckBox7f", "CheckBox1f"}, {"CheckBox8f", "CheckBox4f"}};
    for (const auto &pair : pairs) {
        SCOPED_TRACE(pair.pageBox);
        QSignalSpy pageChanges(box(pair.pageBox), &QCheckBox::toggled);
        QSignalSpy dialogChanges(box(pair.dialogBox), &QCheckBox::toggled);
        tick(pair.pageBox, true);
        EXPECT_TRUE(box(pair.dialogBox)->isChecked());
        // On the first pass the dialog has not been shown until now, so the check above also
        // proves that its box follows the page while hidden.
        form4().showWindow();
        tick(pair.dialogBox, false);
        EXPECT_FALSE(box(pair.pageBox)->isChecked());
        tick(pair.dialogBox, true);
        EXPECT_TRUE(box(pair.pageBox)->isChecked());
        // Three clicks were made, one on the page and two in the dialog. QCheckBox emits toggled
        // only when its state really changes, so a fourth signal would mean that the twins had set
        // each other back and forth.
        EXPECT_EQ(pageChanges.count(), 3) << "one change per click, no echo";
        EXPECT_EQ(dialogChanges.count(), 3);
    }
}

TEST_F(FilePageTest, NastaveniShowsTheDialogWithoutBlockingAndOkHidesIt)
{
    EXPECT_FALSE(form4().isVisible());
    click("BitBtn5f");
    EXPECT_TRUE(form4().isVisible());
    EXPECT_EQ(form4().windowTitle(), "Práce se souborem");
    // A modal dialog would show up here and would keep the main window from taking the click on
    // CheckBox9f below.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(form4().windowFlags() & Qt::WindowStaysOnTopHint);
    tick("CheckBox9f", false); // the main window still takes clicks
    EXPECT_FALSE(box("CheckBox9f")->isChecked());
    type("LabeledEdit10f", "kept");
    // Looked up among the children of the dialog, so a button of the same name outside it cannot
    // be clicked by mistake.
    click(form4().findChild<QAbstractButton *>("BitBtn3f"));
    EXPECT_FALSE(form4().isVisible());
    click("BitBtn5f");
    EXPECT_EQ(edit("LabeledEdit10f")->text(), "kept") << "hiding keeps every option";
}

TEST_F(FilePageTest, TheDialogStartsAsTheStepsSay)
{
    const std::pair<const char *, bool> boxes[] = {
        {"CheckBox1f", false}, {"CheckBox2f", false}, {"CheckBox3f", true},
        {"CheckBox4f", false}, {"CheckBox5f", false}, {"CheckBox6f", true},
        {"CheckBox9f", true},  {"CheckBox7f", false}, {"CheckBox8f", false},
    };
    for (const auto &[name, ticked] : boxes)
        EXPECT_EQ(box(name)->isChecked(), ticked) << name;
    EXPECT_TRUE(control<QRadioButton>("RadioButton1f")->isChecked());
    // 32767 is the length limit a QLineEdit has by default.
    EXPECT_EQ(edit("LabeledEdit10f")->maxLength(), 32767) << "no limit of its own";
    for (const char *name :
         {"LabeledEdit1f", "LabeledEdit2f", "LabeledEdit3f", "LabeledEdit4f", "LabeledEdit5f", "LabeledEdit6f"})
        EXPECT_TRUE(edit(name)->isReadOnly()) << name;
    // In the dialog face of every other window, its bold boxes in the same face.
    for (QWidget *shown : {static_cast<QWidget *>(edit("LabeledEdit8f")), static_cast<QWidget *>(box("CheckBox1f"))}) {
        EXPECT_EQ(shown->font().family(), app->form1().font().family()) << shown->objectName().toStdString();
        // Qt returns -1 from pixelSize() when a font was set in points, so this holds only if the
        // size was given in pixels.
        EXPECT_EQ(shown->font().pixelSize(), 11) << shown->objectName().toStdString();
    }
    EXPECT_TRUE(box("CheckBox1f")->font().bold());
}

TEST_F(FilePageTest, VycistitResetsPageAndDialog)
{
    writeBytes(userFile("v.txt"), "abc");
    pick(userFile("v.txt"));
    type("LabeledEdit7f", "a");
    // Run while CheckBox9f is the only stage box ticked, so that the count fields hold numbers for
    // the reset to clear.
    run();
    // From here every box is turned away from its starting state, with CheckBox1f and CheckBox4f
    // following their twins. A box left as it was would pass below even if the reset passed it
    // over.
    tick("CheckBox9f", false);
    tick("CheckBox7f", true);
    tick("CheckBox8f", true);
    tick("CheckBox2f", true);
    tick("CheckBox3f", false);
    tick("CheckBox5f", true);
    tick("CheckBox6f", false);
    click(control<QRadioButton>("RadioButton2f"));
    for (const char *name : {"LabeledEdit8f", "LabeledEdit9f", "LabeledEdit10f"})
        type(name, "x");

    click("BitBtn2f");
    EXPECT_EQ(memo().lineCount(), 0);
    for (const char *name :
         {"LabeledEdit0f", "LabeledEdit1f", "LabeledEdit2f", "LabeledEdit3f", "LabeledEdit4f", "LabeledEdit5f",
          "LabeledEdit6f", "LabeledEdit7f", "LabeledEdit8f", "LabeledEdit9f", "LabeledEdit10f"})
        EXPECT_TRUE(edit(name)->text().isEmpty()) << name;
    const std::pair<const char *, bool> boxes[] = {
        {"CheckBox9f", true},  {"CheckBox7f", false}, {"CheckBox8f", false},
        {"CheckBox1f", false}, {"CheckBox4f", false}, {"CheckBox2f", false},
        {"CheckBox5f", false}, {"CheckBox3f", true},  {"CheckBox6f", true},
    };
    for (const auto &[name, ticked] : boxes)
        EXPECT_EQ(box(name)->isChecked(), ticked) << name;
    EXPECT_TRUE(control<QRadioButton>("RadioButton1f")->isChecked());
    // The reset neither asks for confirmation nor makes a sound.
    EXPECT_TRUE(services.events.empty());
}

TEST_F(FilePageTest, TheMemoSelectsAndCopiesWhatItShows)
{
    // The lone CR after "druhý" starts a new line in the memo. The add-text stage treats the same
    // byte differently: it drops it and joins the two parts.
    writeBytes(userFile("m.txt"), cp1250("první\r\ndruhý\rtřetí\n"));
    pick(userFile("m.txt"));
    EXPECT_EQ(memoLines(), (QStringList{"první", "druhý", "třetí"}));
    memo().setFocus();
    QTest::keyClick(&memo(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&memo(), Qt::Key_C, Qt::ControlModifier);
    // The copy has LF after every line, the last one included, whatever breaks the file had.
    EXPECT_EQ(QApplication::clipboard()->text(), "první\ndruhý\ntřetí\n");

    // A double click selects the line under the mouse.
    const int lineHeight = memo().fontMetrics().height();
    // One and a half line heights down is the middle of the second line.
    QTest::mouseDClick(memo().viewport(), Qt::LeftButton, {}, QPoint(10, lineHeight + lineHeight / 2));
    EXPECT_EQ(memo().selectedText(), "druhý");
    // Dragging from the start of the first line to the middle of the third.
    const int charWidth = memo().fontMetrics().horizontalAdvance(u'M');
    QTest::mousePress(memo().viewport(), Qt::LeftButton, {}, QPoint(1, lineHeight / 2));
    // Text starts 3 pixels from the left edge, so two character widths further is the boundary
    // behind "tř". The event names no button of its own but has the left one held, which is how Qt
    // describes a move during a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(3 + 2 * charWidth, 2 * lineHeight + lineHeight / 2),
                     memo().viewport()->mapToGlobal(QPointF(3 + 2 * charWidth, 2 * lineHeight + lineHeight / 2)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo().viewport(), &drag);
    EXPECT_EQ(memo().selectedText(), "první\ndruhý\ntř");
}

TEST_F(FilePageTest, TheMemoScrollsThroughALongListing)
{
    QByteArray many;
    // Each line carries its own index, so the expected text of any line follows from its number.
    for (int i = 0; i < 100000; ++i)
        many += "line " + QByteArray::number(i) + "\r\n";
    writeBytes(userFile("long.txt"), many);
    pick(userFile("long.txt"));
    ASSERT_EQ(memo().lineCount(), 100000);
    EXPECT_EQ(memo().lineText(99999), "line 99999");
    // 64 * 7 + 5 is 453, and the index starts at 0, so this is the line made with i = 453.
    EXPECT_EQ(memo().lineText(64 * 7 + 5), "line 453");
    memo().setFocus();
    QTest::keyClick(&memo(), Qt::Key_End, Qt::ControlModifier);
    // Whole lines only, because the division drops a line that is cut off at the bottom.
    const qint64 visible = memo().viewport()->height() / memo().fontMetrics().height();
    EXPECT_EQ(memo().topLine(), 100000 - visible);
    QTest::keyClick(&memo(), Qt::Key_PageUp);
    // Page Up moves by a full page with no line repeated: if 20 lines fit, the top line goes from
    // 99980 to 99960.
    EXPECT_EQ(memo().topLine(), 100000 - 2 * visible);
}

// What the view paints, cell by cell against the same font's own drawing of
// what the listing should show: a space is blank, a tab goes on to the next
// multiple of 8 columns, control bytes are their control pictures.
TEST_F(FilePageTest, TheMemoPaintsBlanksTabStopsAndControlPictures)
{
    const struct Row {
        const char *name;
        // The row of control bytes gives its length, 4, because it contains a zero byte, at which
        // a plain literal would end.
        QByteArray line;
        QString painted;
    } rows[] = {
        {"a space is blank", "a b", "a b"},
        {"a tab stops at column 8", "\tx", "        x"},
        {"and from column 3 at 8 too", "abc\tx", "abc     x"},
        {"control bytes", QByteArray("\x01\x1b\x00\x7f", 4), u"\u2401\u241b\u2400\u2421"_qs},
    };
    QByteArray file;
    // All rows go into one file, so row i is line i of the memo and its picture starts at i times
    // the line height.
    for (const Row &row : rows)
        file += row.line + "\r\n";
    writeBytes(userFile("p.txt"), file);
    pick(userFile("p.txt"));
    button("BitBtn3f")->setFocus(); // no caret or focus frame in the picture
    const QImage shot = memo().viewport()->grab().toImage();
    const QFontMetrics metrics(memo().font());
    const int height = metrics.height(), width = metrics.horizontalAdvance(u'M');
    for (int i = 0; i < int(std::size(rows)); ++i) {
        SCOPED_TRACE(rows[i].name);
        // Made in the size and format of the grabbed picture, so that the comparison comes down to
        // the pixels.
        QImage expected(shot.size(), shot.format());
        expected.fill(memo().palette().color(QPalette::Base));
        QPainter painter(&expected);
        painter.setFont(memo().font());
        painter.setPen(memo().palette().color(QPalette::Text));
        painter.drawText(3, i * height + metrics.ascent(), rows[i].painted);
        painter.end();
        // One cell per character, each as wide as "M", which relies on the memo using a
        // fixed-width font. For "abc", five blanks and "x" that makes nine cells. What lies to the
        // right of them is not compared.
        const QRect band(3, i * height, int(rows[i].painted.size()) * width, height);
        EXPECT_EQ(shot.copy(band), expected.copy(band));
        // Two blank pictures would also be equal, so at least one pixel must differ from the
        // background.
        bool inked = false;
        for (int x = band.left(); x <= band.right() && !inked; ++x)
            for (int y = band.top(); y <= band.bottom() && !inked; ++y)
                inked = shot.pixelColor(x, y) != memo().palette().color(QPalette::Base);
        EXPECT_TRUE(inked) << "the line is painted at all";
    }
}

// The real dialog behind OpenDialog1, looked at while it is open.
TEST(RealOpenDialog, OffersTextFilesThenEveryFileAndTakesAMissingName)
{
    // Uses the real service in place of the recording one, so an actual QFileDialog opens.
    platform::QtServices real;
    QStringList filters;
    QString suffix;
    // Starts with a value other than the expected one, so AnyFile below can only have come from
    // the dialog.
    QFileDialog::FileMode mode = QFileDialog::Directory;
    // chooseFile does not return while the dialog is open, so the look inside is queued beforehand
    // and runs from the dialog's own event loop. The reject() at its end is what lets chooseFile
    // return. The captured locals are still alive then.
    QTimer::singleShot(0, qApp, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        mode = dialog->fileMode();
        dialog->reject();
    });
    EXPECT_EQ(real.chooseFile(filetools::OpenDialog1), std::nullopt);
    // The pick on the page asks for "*.*", but the dialog offers "*", which also matches names
    // without a dot.
    EXPECT_EQ(filters, (QStringList{"Textové soubory (*.txt)", "Všechny soubory (*)"}));
    EXPECT_EQ(suffix, "txt");
    // AnyFile lets the user enter a name that does not exist, so a missing file is reported when
    // it is listed and not by the dialog.
    EXPECT_EQ(mode, QFileDialog::AnyFile);
}

} // namespace
