// The database page and its removal and correction dialogs through the whole
// program: listing, the file pick, removal by line, correction by position,
// and how the lists follow the file as the windows take and lose the focus.
#include "records_fixture.h"

#include "platform/os_calls.h"
#include "platform/qt_services.h"
#include "records/student_record.h"

#include <QMessageBox>

#include <algorithm>
#include <cerrno>

using namespace testing_support;
using platform::Sound;
namespace faults = platform::os::faults;

namespace {

// The tests write raw record bytes, click through the page or its dialogs, and compare list lines,
// logged events and the file's bytes. The order of window activations matters throughout: a dialog
// re-reads the file when it takes the focus, so the same click can meet a fresh list or a stale
// one.
class Database : public RecordsTest {
protected:
    void SetUp() override
    {
        // The base has to run first: it starts the application whose main window selectPage()
        // turns to the page.
        RecordsTest::SetUp();
        selectPage(shell::pageIndex("PageG"));
    }

    // Writes the records to the database file and names it in the page's field.
    void useFile(const QByteArray &records)
    {
        writeBytes(dbPath(), records);
        type(database<QLineEdit>("LabeledEdit1g"), dbPath()); // the click runs the pick: cancelled
        // Typing has just run one pick, so both logs are emptied here. Tests that call useFile()
        // can then count dialogs from zero, as the cancelled-pick test does with 1 and then 2.
        services.clear();
        services.fileDialogs.clear();
    }
    void clickPage(const char *button) { click(database<QAbstractButton>(button)); }
    QAbstractButton *dialogButton(QWidget &dialog, const char *name) { return on<QAbstractButton>(dialog, name); }

    // Sex and boarding differ between the first two records, so a rewrite that took either value
    // from the wrong record would show in the bytes.
    const QByteArray novakJan = recordBytes("Novák", "Jan", "muž", "4B", "Strojírenství", false);
    const QByteArray malaEva = recordBytes("Malá", "Eva", "žena", "2A", "Elektrotechnika", true);
    // Its list line differs from that of novakJan only by the small "j", so removal by line text
    // must tell upper and lower case apart to keep it.
    const QByteArray novakJanLower = recordBytes("Novák", "jan", "muž", "1A", "Technické Lyceum", false);
};

TEST_F(Database, ListsThePickedFileInFileOrder)
{
    // The third record has an empty surname. Its line still gets the separating space and reads "
    // Petr".
    writeBytes(dbPath(), novakJan + malaEva + recordBytes("", "Petr", "muž", "3C", "Elektrotechnika", true));
    // The field is still empty, so the button has to ask for a file; this queues the name the pick
    // will return.
    services.fileAnswers = {dbPath()};
    clickPage("BitBtn5g");
    ASSERT_EQ(services.fileDialogs.size(), 1u);
    EXPECT_EQ(services.fileDialogs[0].kind, platform::FileDialogSpec::Open);
    EXPECT_EQ(services.fileDialogs[0].filter, "Databázový soubor|*.dt9");
    EXPECT_EQ(services.fileDialogs[0].defaultExtension, "dt9");
    EXPECT_EQ(database<QLineEdit>("LabeledEdit1g")->text(), dbPath());
    EXPECT_EQ(pageList().lines(), (QStringList{"Novák Jan", "Malá Eva", " Petr"}));
    EXPECT_EQ(pageList().itemIndex(), -1);
    EXPECT_TRUE(services.events.empty());

    // This button empties the list and the file field together.
    clickPage("BitBtn6g");
    EXPECT_EQ(pageList().count(), 0);
    EXPECT_EQ(database<QLineEdit>("LabeledEdit1g")->text(), "");
}

TEST_F(Database, AMissingFileIsReportedAndListsNothing)
{
    type(database<QLineEdit>("LabeledEdit1g"), dbPath("missing.dt9"));
    services.clear();
    clickPage("BitBtn5g");
    // The whole log is compared, so the order counts too: the sound comes before the message, and
    // nothing else may follow.
    EXPECT_EQ(services.events,
              (std::vector<Event>{sound(Sound::Error), message("Soubor nenalezen.\r(EInOutError; File not found)")}));
    EXPECT_EQ(pageList().count(), 0);
}

TEST_F(Database, AListingThatFailsPartWayShowsTheRecordsReadBeforeTheFailure)
{
    // More records than one read takes, and the second read fails.
    const int firstRead = int(records::RecordStore::recordsPerRead);
    // Two records more than one read takes, so that listing them needs a second read.
    QByteArray file;
    for (int i = 0; i < firstRead + 2; ++i)
        file += recordBytes("Žák" + QString::number(i), "Jan", "muž", "4B", "Strojírenství", false);
    useFile(file);
    // A first, undisturbed listing is logged to find where the second read falls among all the
    // calls. The same click is then repeated with that one call failing.
    faults::record();
    clickPage("BitBtn5g");
    std::vector<faults::Entry> calls = faults::log();
    faults::reset();
    ASSERT_EQ(pageList().count(), firstRead + 2);
    int reads = 0;
    // The counter moves only on Read entries, because && skips it for the others; the search stops
    // at the second read, whatever calls lie between.
    const auto second = std::find_if(calls.begin(), calls.end(), [&](const faults::Entry &entry) {
        return entry.call == faults::Call::Read && ++reads == 2;
    });
    ASSERT_NE(second, calls.end());

    services.clear();
    // The log position counts from zero and failCall() from one: an entry at position 4 is call 5.
    faults::failCall(int(second - calls.begin()) + 1, EIO);
    clickPage("BitBtn5g");
    faults::reset();
    EXPECT_EQ(services.events,
              (std::vector<Event>{sound(Sound::Error), message("Soubor nenalezen.\r(EInOutError; I/O error 1005)")}));
    // The list held two more lines before this click, so this count shows that it was refilled and
    // that the lines of the first read stayed.
    ASSERT_EQ(pageList().count(), firstRead);
    EXPECT_EQ(pageList().item(0), "Žák0 Jan");
    EXPECT_EQ(pageList().item(firstRead - 1), "Žák" + QString::number(firstRead - 1) + " Jan");
}

TEST_F(Database, ACancelledPickListsTheFileAlreadyNamed)
{
    useFile(novakJan + malaEva);
    // A click into the field runs the pick as the buttons do. No answer is queued, so it is
    // cancelled, and the file already named is listed.
    QTest::mouseClick(database<QLineEdit>("LabeledEdit1g"), Qt::LeftButton);
    EXPECT_EQ(services.fileDialogs.size(), 1u);
    EXPECT_EQ(pageList().lines(), (QStringList{"Novák Jan", "Malá Eva"}));
    clickPage("BitBtn4g");
    // The log is not cleared in between, so this counts the pick of the field and that of the
    // button.
    EXPECT_EQ(services.fileDialogs.size(), 2u);
    EXPECT_EQ(pageList().lines(), (QStringList{"Novák Jan", "Malá Eva"}));
}

TEST_F(Database, ACancelledPickWithAnEmptyFieldEndsTheActionsSilently)
{
    for (const char *button : {"BitBtn5g", "BitBtn3g", "BitBtn2g", "BitBtn4g"}) {
        SCOPED_TRACE(button);
        clickPage(button);
    }
    // One pick for each of the four buttons: with the field left empty, none of them can go on
    // without asking.
    EXPECT_EQ(services.fileDialogs.size(), 4u);
    EXPECT_TRUE(services.events.empty());
    EXPECT_FALSE(app->form6().isVisible());
    EXPECT_FALSE(app->form7().isVisible());
}

TEST_F(Database, RemovingOneOfTwoEqualLinesRemovesBothRecords)
{
    // The four bytes of "tail" are too short for a 66-byte record, so no list shows a line for
    // them.
    useFile(novakJan + malaEva + novakJan + novakJanLower + "tail");
    clickPage("BitBtn3g");
    ASSERT_TRUE(app->form6().isVisible());
    const QStringList all{"Novák Jan", "Malá Eva", "Novák Jan", "Novák jan"};
    EXPECT_EQ(removalList().lines(), all);
    EXPECT_EQ(pageList().lines(), all);
    // The dialog takes the focus before a line is chosen, because taking it re-reads the file and
    // refills the list.
    activate(app->form6());

    // Row 2 is the second "Novák Jan". Removal goes by the line's text, so the record of row 0
    // goes with it, while "Novák jan" in row 3 stays.
    clickLine(removalList(), 2);
    EXPECT_EQ(removalList().itemIndex(), 2);
    click(dialogButton(app->form6(), "BitBtn8g"));
    EXPECT_TRUE(services.events.empty());
    EXPECT_EQ(bytesOf(dbPath()), malaEva + novakJanLower) << "both records go, and the partial one";
    // No data.tmp may be left in the program folder after the removal.
    EXPECT_FALSE(QFile::exists(folder() + "data.tmp"));
    EXPECT_EQ(removalList().lines(), (QStringList{"Novák Jan", "Malá Eva", "Novák jan"}))
        << "the other line stays until the dialog takes the focus again";
    EXPECT_EQ(removalList().itemIndex(), -1);
    EXPECT_EQ(pageList().lines(), all);

    // Giving the main window the focus deactivates the dialog, and that is what makes the page
    // list the file again.
    activate(form1());
    EXPECT_EQ(pageList().lines(), (QStringList{"Malá Eva", "Novák jan"})) << "the page follows on deactivation";
    activate(app->form6());
    EXPECT_EQ(removalList().lines(), (QStringList{"Malá Eva", "Novák jan"}));

    // "Hotovo" hides the dialog, which is a deactivation too.
    writeBytes(dbPath(), malaEva);
    // The file was changed just before, while the page still showed two lines. The single line
    // expected below can only come from a new reading as the dialog hides.
    click(dialogButton(app->form6(), "BitBtn7g"));
    EXPECT_FALSE(app->form6().isVisible());
    EXPECT_EQ(pageList().lines(), QStringList{"Malá Eva"});
}

TEST_F(Database, VymazatWithoutASelectedLineTouchesNothing)
{
    useFile(novakJan + malaEva);
    clickPage("BitBtn3g");
    activate(app->form6());
    click(dialogButton(app->form6(), "BitBtn8g"));
    // With nothing selected the index is -1, and the failure arrives as an error box. The equality
    // also rules out a sound or a second box.
    EXPECT_EQ(services.events, std::vector<Event>{errorBox("List index out of bounds (-1)")});
    EXPECT_EQ(removalList().count(), 2);
    EXPECT_EQ(bytesOf(dbPath()), novakJan + malaEva);
}

TEST_F(Database, CorrectingTheSecondLineRewritesItInPlaceKeepingSexAndBoarding)
{
    // A record after the corrected one shows that the rewrite neither moves nor shortens what
    // follows.
    const QByteArray third = recordBytes("Dvořák", "Petr", "muž", "3C", "Elektrotechnika", false);
    useFile(novakJan + malaEva + third);
    clickPage("BitBtn2g");
    ASSERT_TRUE(app->form7().isVisible());
    EXPECT_EQ(correctionList().lines(), (QStringList{"Novák Jan", "Malá Eva", "Dvořák Petr"}));
    activate(app->form7());

    clickLine(correctionList(), 1);
    // The field names run against their order on the form: Edit3g is the surname, Edit2g the first
    // name and Edit1g the class.
    auto *surname = on<QLineEdit>(app->form7(), "Edit3g");
    auto *firstName = on<QLineEdit>(app->form7(), "Edit2g");
    auto *schoolClass = on<QLineEdit>(app->form7(), "Edit1g");
    auto *fieldOfStudy = on<QComboBox>(app->form7(), "ComboBox1g");
    EXPECT_EQ(surname->text(), "Malá");
    EXPECT_EQ(firstName->text(), "Eva");
    EXPECT_EQ(schoolClass->text(), "2A");
    EXPECT_EQ(fieldOfStudy->currentText(), "Elektrotechnika");

    type(surname, "Veselá-Kratochvílová"); // 20 characters: the first 15 are kept
    type(firstName, "Eliška");
    type(schoolClass, "3B");
    type(fieldOfStudy->lineEdit(), "Informační technolog"); // 20 characters: 16 kept
    click(dialogButton(app->form7(), "BitBtn9g"));
    EXPECT_TRUE(services.events.empty());
    // "žena" and the boarding flag were not typed; they come from the old record. Its neighbours
    // on both sides stay byte for byte the same.
    EXPECT_EQ(bytesOf(dbPath()),
              novakJan + recordBytes("Veselá-Kratochv", "Eliška", "žena", "3B", "Informační techn", true) + third);
    EXPECT_EQ(correctionList().lines(), (QStringList{"Novák Jan", "Veselá-Kratochv Eliška", "Dvořák Petr"}));
    EXPECT_EQ(correctionList().itemIndex(), -1);
    EXPECT_EQ(surname->text(), "Veselá-Kratochvílová") << "the fields keep their texts";
    EXPECT_EQ(pageList().lines(), (QStringList{"Novák Jan", "Malá Eva", "Dvořák Petr"}))
        << "the correction leaves the page's list alone";

    // Choosing the line again loads the stored values, so the field of study now shows the 16
    // characters kept instead of the 20 typed.
    clickLine(correctionList(), 1);
    EXPECT_EQ(fieldOfStudy->currentText(), "Informační techn");
    // The keyboard selects as well.
    QTest::keyClick(correctionList().viewport(), Qt::Key_Down);
    // One press goes to the viewport and one to the list itself. From row 1 the selection ends on
    // row 2, the last, so a second step down changes nothing.
    QTest::keyClick(&correctionList(), Qt::Key_Down);
    EXPECT_EQ(surname->text(), "Dvořák");

    click(dialogButton(app->form7(), "BitBtn10g"));
    EXPECT_FALSE(app->form7().isVisible());
    EXPECT_EQ(pageList().lines(), (QStringList{"Novák Jan", "Malá Eva", "Dvořák Petr"}));
}

TEST_F(Database, SavingChangesWithoutASelectedLineWritesNothing)
{
    useFile(novakJan);
    clickPage("BitBtn2g");
    activate(app->form7());
    type(on<QLineEdit>(app->form7(), "Edit3g"), "Nový");
    // The surname has been typed but no line chosen, so saving must end in the error box with the
    // file unchanged.
    click(dialogButton(app->form7(), "BitBtn9g"));
    EXPECT_EQ(services.events, std::vector<Event>{errorBox("I/O error 131.")});
    EXPECT_EQ(bytesOf(dbPath()), novakJan);
}

TEST_F(Database, BothDialogsShowTheFileAsItWasWhenTheyLastTookTheFocus)
{
    useFile(novakJan + malaEva);
    clickPage("BitBtn3g");
    // The second dialog is opened from the page while the first is still showing, which works only
    // because neither is modal.
    clickPage("BitBtn2g");
    ASSERT_TRUE(app->form6().isVisible());
    ASSERT_TRUE(app->form7().isVisible());
    EXPECT_TRUE(form1().isEnabled()) << "neither dialog blocks the main window";

    activate(app->form6());
    clickLine(removalList(), 0);
    click(dialogButton(app->form6(), "BitBtn8g"));
    // The record is already gone from the file, but the correction dialog has not had the focus
    // since, so it still lists it.
    EXPECT_EQ(correctionList().lines(), (QStringList{"Novák Jan", "Malá Eva"}));

    // One change of focus does two things: this dialog re-reads the file, and the removal dialog,
    // losing the focus, makes the page relist.
    activate(app->form7());
    EXPECT_EQ(correctionList().lines(), QStringList{"Malá Eva"});
    EXPECT_EQ(pageList().lines(), QStringList{"Malá Eva"}) << "the removal dialog lost the focus";
    clickLine(correctionList(), 0);
    type(on<QLineEdit>(app->form7(), "Edit2g"), "Ema");
    click(dialogButton(app->form7(), "BitBtn9g"));
    // The correction is saved, yet the removal dialog shows the old name until it is activated
    // below.
    EXPECT_EQ(removalList().lines(), QStringList{"Malá Eva"});
    activate(app->form6());
    EXPECT_EQ(removalList().lines(), QStringList{"Malá Ema"});
    EXPECT_TRUE(services.events.empty());
}

TEST_F(Database, BothDialogsShowTheirTextsInTheMainWindowsElevenPixelFace)
{
    useFile(novakJan);
    clickPage("BitBtn3g");
    clickPage("BitBtn2g");
    const QFont face = form1().font();
    // The size is checked on the main window first, so that comparing the controls with its face
    // means something.
    ASSERT_EQ(face.pixelSize(), 11);
    const struct {
        QWidget &dialog;
        std::vector<const char *> controls;
    } dialogs[] = {
        {app->form6(), {"ListBox2g", "BitBtn7g", "BitBtn8g"}},
        {app->form7(), {"ListBox3g", "Label1g", "Edit3g", "ComboBox1g", "BitBtn9g", "BitBtn10g"}},
    };
    for (const auto &[dialog, controls] : dialogs)
        for (const char *name : controls) {
            // Looked up as plain QWidget, so that one loop serves lists, labels, fields and
            // buttons alike.
            const QFont font = on<QWidget>(dialog, name)->font();
            EXPECT_EQ(font.pixelSize(), 11) << name;
            EXPECT_EQ(font.family(), face.family()) << name;
        }
}

TEST_F(Database, ADialogsOwnFailureGoesToTheDefaultErrorBoxAndThePageListingGoesOn)
{
    type(database<QLineEdit>("LabeledEdit1g"), dbPath("missing.dt9"));
    services.clear();
    clickPage("BitBtn3g");
    EXPECT_TRUE(app->form6().isVisible());
    // Two readings fail one after the other. The dialog's own comes first and ends in the plain
    // error box; the page's listing then reports with its sound and its own message.
    EXPECT_EQ(services.events, (std::vector<Event>{errorBox("File not found."), sound(Sound::Error),
                                                   message("Soubor nenalezen.\r(EInOutError; File not found)")}));
}

// With the desktop's own boxes: an error box over the dialog takes the focus
// from it, which is no deactivation, and closing it is no new activation.
using DatabaseDesktop = ShellTest;

TEST_F(DatabaseDesktop, AnErrorBoxOverTheRemovalDialogNeitherReReadsNorRelists)
{
    const QString path = folder() + "students.dt9";
    const QByteArray one = recordBytes("Novák", "Jan", "muž", "4B", "Strojírenství", false);
    writeBytes(path, one);
    // The real services are used because the test needs a box that truly takes the focus; an
    // application of its own is built on them.
    platform::QtServices desktop;
    shell::Application app(desktop, platform::ProgramLayout::portable(folder()));
    app.form1().showMainWindow();
    app.form1().selectPage(shell::pageIndex("PageG"));
    pageOf<records::DatabasePage>(app).findChild<QLineEdit *>("LabeledEdit1g")->setText(path);
    QTest::mouseClick(pageOf<records::DatabasePage>(app).findChild<QAbstractButton *>("BitBtn3g"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app.form6()));
    auto *pageList = pageOf<records::DatabasePage>(app).findChild<records::ListBox *>("ListBox1g");
    auto *removalList = app.form6().findChild<records::ListBox *>("ListBox2g");

    QString boxText;
    QTimer closer;
    // The click below does not return while the box is up, so the box has to be answered from a
    // timer running in its event loop.
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Keep polling until the box is the active window; only then has the dialog really lost
        // the focus.
        if (!box || !box->isActiveWindow())
            return;
        boxText = box->text();
        writeBytes(path, one + one); // changed while the box is up
        box->accept();
        closer.stop();
    });
    closer.start(10);
    QTest::mouseClick(app.form6().findChild<QAbstractButton *>("BitBtn8g"), Qt::LeftButton);
    EXPECT_EQ(boxText, "List index out of bounds (-1)");
    app.form6().activateWindow(); // as the desktop gives the focus back
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app.form6()));
    // Pending events are handled first, so that a relisting set off by the returning focus would
    // show in the counts.
    QApplication::processEvents();
    // The file holds two records by now, so a count of 1 proves that neither list was read again.
    EXPECT_EQ(removalList->count(), 1);
    EXPECT_EQ(pageList->count(), 1);

    app.form1().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app.form1()));
    EXPECT_EQ(pageList->count(), 2) << "the main window taking the focus is a deactivation";
}

} // namespace
