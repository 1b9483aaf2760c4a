// The sentence compiler page through the whole program: the checks and their
// messages, the animation on Timer1, the egg 2 moment and both saves.
#include "records_fixture.h"

#include "records/file_dialogs.h"

#include <QSignalSpy>

using namespace testing_support;
using platform::Sound;

namespace {

using SentenceCompiler = RecordsTest;

// The bar needs ten timeouts of the 10 ms timer, and the sentence is written at the last of them.
// The test runs it twice: once undisturbed, then with a second click and changed inputs, to show
// that the click fixes none of the values.
TEST_F(SentenceCompiler, ComposesTheSentenceAtTheTenthTickFromTheInputsAsTheyAreThen)
{
    // The arguments are first name, surname, class, field-of-study button and sex button.
    // RadioButton1e gives "Strojírenství" and RadioButton4e gives "muž" in the sentence below.
    fillStudent("Jan", "Novák", "4B", "RadioButton1e", "RadioButton4e");
    click(sentence<QAbstractButton>("BitBtn1e"));
    EXPECT_TRUE(timer().isActive());
    EXPECT_EQ(timer().interval(), 10);
    EXPECT_EQ(progress(), 0);
    EXPECT_EQ(memo(), "") << "the memo changes only at the tenth tick";
    waitForSentence();
    EXPECT_EQ(progress(), 10);
    EXPECT_EQ(memo(), "Jan Novák ze třídy 4B je muž, nebydlí na internátě a studuje obor Strojírenství.");
    // The page's own memo text ends with a line break that memo() does not show. A text save adds
    // another one, so saved sentences are followed by an empty line.
    EXPECT_EQ(sentencePage().memoText(),
              "Jan Novák ze třídy 4B je muž, nebydlí na internátě a studuje obor Strojírenství.\r\n");
    // A successful run is silent: neither a sound nor a message box may be recorded.
    EXPECT_TRUE(services.events.empty());

    // Inputs changed after the click count: they are read at the tenth tick.
    // A second click while the bar runs starts it from 0 again.
    click(sentence<QAbstractButton>("BitBtn1e"));
    // The spy has to exist before the wait, which ends at the first timeout it sees. The 10000 ms
    // are only an upper limit for a slow machine.
    QSignalSpy ticks(&timer(), &QTimer::timeout);
    ASSERT_TRUE(ticks.wait(10000));
    EXPECT_EQ(progress(), 1);
    click(sentence<QAbstractButton>("BitBtn1e"));
    EXPECT_EQ(progress(), 0);
    EXPECT_TRUE(timer().isActive());
    // Only the first name and the sex change, so the new sentence must mix them with the old
    // surname, class and field: "Eva Novák", "žena", still "4B" and "Strojírenství".
    sentence<QLineEdit>("Edit2e")->setText("Eva");
    click(sentence<QRadioButton>("RadioButton5e"));
    // The previous sentence stays in the memo until the restarted run reaches its tenth tick.
    EXPECT_EQ(memo(), "Jan Novák ze třídy 4B je muž, nebydlí na internátě a studuje obor Strojírenství.");
    waitForSentence();
    EXPECT_EQ(memo(), "Eva Novák ze třídy 4B je žena, nebydlí na internátě a studuje obor Strojírenství.");
}

// The caption carries a question mark while the box is unchecked and loses it when checked. In the
// sentence the same state decides between "nebydlí" and "bydlí".
TEST_F(SentenceCompiler, TheCheckBoxCaptionFollowsItsStateAndDropsTheNe)
{
    fillStudent("Eva", "Malá", "2A", "RadioButton3e", "RadioButton6e");
    auto *box = sentence<QCheckBox>("CheckBox1e");
    EXPECT_EQ(box->text(), "Bydlí na internátě?");
    click(box);
    EXPECT_EQ(box->text(), "Bydlí na internátě");
    click(sentence<QAbstractButton>("BitBtn1e"));
    waitForSentence();
    EXPECT_EQ(memo(), "Eva Malá ze třídy 2A je něco jiné, bydlí na internátě a studuje obor Technické Lyceum.");
    // The second click unchecks the box, and the question mark must come back.
    click(box);
    EXPECT_EQ(box->text(), "Bydlí na internátě?");
}

// The check for empty fields does not trim, so a single space passes as a first name and the run
// starts without a message or a red mark.
TEST_F(SentenceCompiler, AFirstNameOfOneSpaceIsGiven)
{
    fillStudent(" ", "Novák", "4B", "RadioButton2e", "RadioButton4e");
    click(sentence<QAbstractButton>("BitBtn1e"));
    waitForSentence();
    // The sentence begins with two spaces: the first name itself and the separator before the
    // surname.
    EXPECT_EQ(memo(), "  Novák ze třídy 4B je muž, nebydlí na internátě a studuje obor Elektrotechnika.");
    EXPECT_FALSE(isRed("Edit2e"));
    EXPECT_TRUE(services.events.empty());
}

// The checks run in a fixed order: the three texts together, then the field of study, then the
// sex. The first row lacks a sex too and the third lacks both options, yet each reports only the
// missing texts.
TEST_F(SentenceCompiler, OnlyTheFirstFailingCheckIsReportedAndNoAnimationStarts)
{
    // A null option means that no button of that group is chosen. The red flags follow the edit
    // fields and not the argument order: Edit1e is the surname and Edit2e the first name, so an
    // empty surname gives {true, false, false}.
    const struct {
        const char *name;
        const char *firstName, *surname, *schoolClass;
        const char *fieldOption, *sexOption;
        const char *message;
        bool red[3]; // Edit1e, Edit2e, Edit3e
    } rows[] = {
        {"all three empty, one option",
         "",
         "",
         "",
         "RadioButton1e",
         nullptr,
         "Zadej jméno, příjmení a třídu!",
         {true, true, true}},
        {"only the class empty",
         "Jan",
         "Novák",
         "",
         "RadioButton1e",
         "RadioButton4e",
         "Zadej jméno, příjmení a třídu!",
         {false, false, true}},
        {"surname empty, no options",
         "Jan",
         "",
         "4B",
         nullptr,
         nullptr,
         "Zadej jméno, příjmení a třídu!",
         {true, false, false}},
        {"no field of study", "Jan", "Novák", "4B", nullptr, "RadioButton4e", "Zadej Obor!", {false, false, false}},
        {"no sex", "Jan", "Novák", "4B", "RadioButton1e", nullptr, "Zadej Pohlaví!", {false, false, false}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Clearing first removes the options and red marks of the previous row; otherwise a null
        // option could still find a button checked.
        click(sentence<QAbstractButton>("BitBtn2e"));
        fillStudent(row.firstName, row.surname, row.schoolClass, row.fieldOption, row.sexOption);
        // Events are dropped after the filling, so the comparison below covers the compile click
        // alone.
        services.clear();
        click(sentence<QAbstractButton>("BitBtn1e"));
        // Comparing the whole list checks the order, sound before box, and also that no second
        // message follows.
        EXPECT_EQ(services.events, (std::vector<Event>{sound(Sound::Warning), message(row.message)}));
        EXPECT_EQ(isRed("Edit1e"), row.red[0]);
        EXPECT_EQ(isRed("Edit2e"), row.red[1]);
        EXPECT_EQ(isRed("Edit3e"), row.red[2]);
        EXPECT_FALSE(timer().isActive());
        // Even the first row, with three empty texts, must not open the egg, because one option is
        // chosen there. The egg needs the options to be empty as well.
        EXPECT_FALSE(app->form5().isVisible()) << "no egg";
        EXPECT_FALSE(item("EGG21").isEnabled());
    }
    // No row unlocked anything, so nothing was written to the settings.
    EXPECT_EQ(settingsBytes(), "");
}

// With no text and no option given, the usual warning comes first and the egg form opens after its
// box. The unlocking is stored in the settings at once.
TEST_F(SentenceCompiler, EverythingEmptyUnlocksEggTwoAfterTheMessageOnEveryClick)
{
    selectPage(shell::pageIndex("PageE"));
    // Starting from true makes the test fail also when the message box never calls the handler.
    bool eggShownDuringMessage = true;
    services.onBox = [&](const Event &) { eggShownDuringMessage = app->form5().isVisible(); };
    click(sentence<QAbstractButton>("BitBtn1e"));
    EXPECT_EQ(services.events, (std::vector<Event>{sound(Sound::Warning), message("Zadej jméno, příjmení a třídu!")}));
    EXPECT_FALSE(eggShownDuringMessage);
    EXPECT_TRUE(app->form5().isVisible());
    EXPECT_TRUE(item("EGG21").isEnabled());
    EXPECT_EQ(settingsBytes(), "[egg]\r\negg2=1\r\n");
    for (const char *field : {"Edit1e", "Edit2e", "Edit3e"})
        EXPECT_TRUE(isRed(field)) << field;

    // The form is hidden first, so that its being visible afterwards can only come from the second
    // click.
    app->form5().hide();
    click(sentence<QAbstractButton>("BitBtn1e"));
    EXPECT_TRUE(app->form5().isVisible()) << "again on the next such click";
}

// BitBtn2e resets the inputs and the bar but does not stop the timer. The run therefore finishes
// and builds a sentence from the emptied inputs, without repeating the checks made at the click.
TEST_F(SentenceCompiler, VymazatDuringTheAnimationEmptiesTheInputsTheSentenceIsBuiltFrom)
{
    fillStudent("Jan", "Novák", "4B", "RadioButton1e", "RadioButton4e");
    // The box is checked here so that the caption with the question mark further down proves that
    // clearing unchecks it.
    click(sentence<QCheckBox>("CheckBox1e"));
    click(sentence<QAbstractButton>("BitBtn1e"));
    QSignalSpy ticks(&timer(), &QTimer::timeout);
    ASSERT_TRUE(ticks.wait(10000));
    EXPECT_EQ(progress(), 1);
    type(sentence<QLineEdit>("LabeledEdit1e"), "keep.txt");
    click(sentence<QAbstractButton>("BitBtn2e"));
    EXPECT_EQ(progress(), 0);
    EXPECT_TRUE(timer().isActive()) << "the animation goes on";
    EXPECT_EQ(sentence<QCheckBox>("CheckBox1e")->text(), "Bydlí na internátě?");
    for (const char *option :
         {"RadioButton1e", "RadioButton2e", "RadioButton3e", "RadioButton4e", "RadioButton5e", "RadioButton6e"})
        EXPECT_FALSE(sentence<QRadioButton>(option)->isChecked()) << option;
    waitForSentence();
    // Empty values leave their separators behind: two spaces at the start for the missing names,
    // two around the missing class, and a comma directly after "je ".
    EXPECT_EQ(memo(), "  ze třídy  je , nebydlí na internátě a studuje obor .");
    EXPECT_EQ(sentence<QLineEdit>("LabeledEdit1e")->text(), "keep.txt") << "file names stay";

    // The red marks go too.
    click(sentence<QAbstractButton>("BitBtn1e"));
    // The inputs are still empty, so this click fails the text check and gives the next step a red
    // mark to remove.
    EXPECT_TRUE(isRed("Edit1e"));
    click(sentence<QAbstractButton>("BitBtn2e"));
    EXPECT_FALSE(isRed("Edit1e"));
    // Clearing empties the memo too, which held the sentence without values until now.
    EXPECT_EQ(memo(), "");
}

// The first save asks for a file and puts the chosen path into the field; the second takes the
// path from there and appends to the same file.
TEST_F(SentenceCompiler, TwoTextSavesAppendTheSentenceTwiceInWindows1250)
{
    fillStudent("Jan", "Novák", "4B", "RadioButton1e", "RadioButton4e");
    click(sentence<QAbstractButton>("BitBtn1e"));
    waitForSentence();
    const QString path = folder() + "věty.txt";
    services.fileAnswers = {path};
    click(sentence<QAbstractButton>("BitBtn3e"));
    ASSERT_EQ(services.fileDialogs.size(), 1u);
    EXPECT_EQ(services.fileDialogs[0].kind, records::SaveDialog2.kind);
    EXPECT_EQ(services.fileDialogs[0].filter, "Textové soubory|*.txt|Všechny soubory|*.*");
    EXPECT_EQ(services.fileDialogs[0].defaultExtension, "txt");
    EXPECT_EQ(sentence<QLineEdit>("LabeledEdit1e")->text(), path);
    click(sentence<QAbstractButton>("BitBtn3e"));
    EXPECT_EQ(services.fileDialogs.size(), 1u) << "a named file needs no dialog";
    EXPECT_EQ(services.events, (std::vector<Event>{sound(Sound::Default), message("Uloženo!"), sound(Sound::Default),
                                                   message("Uloženo!")}));
    // The literal is split after \xED because a hex escape takes in every hex digit that follows,
    // and the "d" of "dy" would become part of it. The first line break ends the memo text, the
    // second is added by the save.
    const QByteArray line =
        "Jan Nov\xE1k ze t\xF8\xED"
        "dy 4B je mu\x9E, nebydl\xED na intern\xE1t\xEC a studuje obor Stroj\xEDrenstv\xED.\r\n\r\n";
    EXPECT_EQ(bytesOf(path), line + line);
}

// An empty memo stops the save before the file is touched, even though the field already names
// one.
TEST_F(SentenceCompiler, ATextSaveWithoutASentenceAsksForOneAndLeavesTheFile)
{
    selectPage(shell::pageIndex("PageE"));
    const QString path = folder() + "old.txt";
    writeBytes(path, "old\r\n");
    type(sentence<QLineEdit>("LabeledEdit1e"), path); // the click into the field runs its dialog, cancelled
    ASSERT_EQ(services.fileDialogs.size(), 1u);
    EXPECT_EQ(sentence<QLineEdit>("LabeledEdit1e")->text(), path);
    click(sentence<QAbstractButton>("BitBtn3e"));
    EXPECT_EQ(services.events, (std::vector<Event>{sound(Sound::Warning), message("Zkompiluj větu!")}));
    // The count is still the one from clicking into the field, so the refused save opened no
    // dialog of its own.
    EXPECT_EQ(services.fileDialogs.size(), 1u);
    EXPECT_EQ(bytesOf(path), "old\r\n");
}

TEST_F(SentenceCompiler, ACancelledDialogWithAnEmptyFieldEndsASaveSilently)
{
    fillStudent("Jan", "Novák", "4B", "RadioButton1e", "RadioButton4e");
    click(sentence<QAbstractButton>("BitBtn1e"));
    waitForSentence();
    // There is one empty answer for each of the two saves, and an empty answer stands for a
    // cancelled dialog.
    services.fileAnswers = {QString(), QString()};
    click(sentence<QAbstractButton>("BitBtn3e"));
    click(sentence<QAbstractButton>("BitBtn6e"));
    EXPECT_TRUE(services.events.empty());
    ASSERT_EQ(services.fileDialogs.size(), 2u);
    EXPECT_EQ(services.fileDialogs[1].kind, platform::FileDialogSpec::Save);
    EXPECT_EQ(services.fileDialogs[1].filter, "Databázový soubor|*.dt9");
    EXPECT_EQ(services.fileDialogs[1].defaultExtension, "dt9");
    // Neither save may leave an empty file behind after the cancelling.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList());
}

// Both pages share one record buffer. Listing a file leaves its last record there, and a save
// overwrites only what the page has a value for, so an unchosen option stores whatever the buffer
// held.
TEST_F(SentenceCompiler, ADatabaseSaveStoresTheInputsAndKeepsTheBufferWhereNoOptionIsChosen)
{
    // The database page lists a file whose last record is a woman's.
    const QString listed = dbPath("listed.dt9");
    writeBytes(listed, recordBytes("Malá", "Eva", "žena", "2A", "Elektrotechnika", true));
    selectPage(shell::pageIndex("PageG"));
    services.fileAnswers = {listed};
    click(database<QAbstractButton>("BitBtn5g"));
    // This makes sure that the listing really took place, since the record expected below depends
    // on it.
    ASSERT_EQ(pageList().lines(), QStringList{"Malá Eva"});

    fillStudent("Jan", "Novák", "4B", "RadioButton1e");
    const QString path = dbPath();
    services.clear();
    services.fileAnswers = {path};
    click(sentence<QAbstractButton>("BitBtn6e"));
    EXPECT_EQ(services.events, (std::vector<Event>{sound(Sound::Default), message("Uloženo!")}));
    // Only "žena" comes from the listed record, as no sex was chosen. Its "Elektrotechnika" and
    // its boarding flag are replaced, by the chosen field and by the unchecked box.
    EXPECT_EQ(bytesOf(path), recordBytes("Novák", "Jan", "žena", "4B", "Strojírenství", false));

    // Names are stored as given, empty ones too; no sentence is needed.
    click(sentence<QAbstractButton>("BitBtn2e"));
    click(sentence<QCheckBox>("CheckBox1e"));
    click(sentence<QRadioButton>("RadioButton6e"));
    click(sentence<QAbstractButton>("BitBtn6e"));
    // The second record has empty names and class, and the sex just chosen. "Strojírenství" is
    // left from the first save, because clearing the page unchecks the buttons but not the buffer.
    // The path also stayed in its field, so the record goes to the same file.
    EXPECT_EQ(bytesOf(path), recordBytes("Novák", "Jan", "žena", "4B", "Strojírenství", false) +
                                 recordBytes("", "", "něco jiné", "", "Strojírenství", true));
}

// The buffer is filled before the file is opened, and a failed save does not undo that. The later
// save therefore stores the sex and field of the failed one together with its own names and class.
TEST_F(SentenceCompiler, AFailedSaveIsReportedAndTheBufferKeepsWhatWasFilled)
{
    fillStudent("Jan", "Novák", "4B", "RadioButton2e", "RadioButton6e");
    click(sentence<QAbstractButton>("BitBtn1e"));
    waitForSentence();
    // The folder "missing" does not exist, so neither file can be created.
    const QString nowhere = folder() + "missing/file";
    type(sentence<QLineEdit>("LabeledEdit1e"), nowhere + ".txt");
    type(sentence<QLineEdit>("LabeledEdit2e"), nowhere + ".dt9");
    click(sentence<QAbstractButton>("BitBtn3e"));
    click(sentence<QAbstractButton>("BitBtn6e"));
    const Event report = message("Soubor nenalezen.\r(EInOutError; Invalid filename)");
    EXPECT_EQ(services.events, (std::vector<Event>{sound(Sound::Error), report, sound(Sound::Error), report}));

    // The next save, with no option chosen, stores what the failed one filled in.
    click(sentence<QAbstractButton>("BitBtn2e"));
    fillStudent("Eva", "Malá", "1C");
    type(sentence<QLineEdit>("LabeledEdit2e"), dbPath());
    click(sentence<QAbstractButton>("BitBtn6e"));
    // "něco jiné" and "Elektrotechnika" are the options RadioButton6e and RadioButton2e of the
    // failed save; surname, first name and class are the new ones.
    EXPECT_EQ(bytesOf(dbPath()), recordBytes("Malá", "Eva", "něco jiné", "1C", "Elektrotechnika", false));
}

// BitBtn8e empties both file fields. BitBtn7e and BitBtn1g lead to the database page and back.
TEST_F(SentenceCompiler, UpravaShowsTheDatabasePageAndVycistitEmptiesTheFileFields)
{
    selectPage(shell::pageIndex("PageE"));
    type(sentence<QLineEdit>("LabeledEdit1e"), "a.txt");
    type(sentence<QLineEdit>("LabeledEdit2e"), "b.dt9");
    click(sentence<QAbstractButton>("BitBtn8e"));
    EXPECT_EQ(sentence<QLineEdit>("LabeledEdit1e")->text(), "");
    EXPECT_EQ(sentence<QLineEdit>("LabeledEdit2e")->text(), "");
    click(sentence<QAbstractButton>("BitBtn7e"));
    EXPECT_EQ(form1().pageIndex(), shell::pageIndex("PageG"));
    click(database<QAbstractButton>("BitBtn1g"));
    EXPECT_EQ(form1().pageIndex(), shell::pageIndex("PageE"));
}

} // namespace
