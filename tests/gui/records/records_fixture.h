// The whole program on the test services, with its record pages driven as a
// user drives them: typing into fields, clicking buttons and list lines, and
// waiting for Timer1; database files written and read as bytes.
#pragma once

#include "gui/shell/shell_fixture.h"
#include "platform/cp1250.h"
#include "records/correction_dialog.h"
#include "records/database_page.h"
#include "records/list_box.h"
#include "records/removal_dialog.h"
#include "records/sentence_compiler_page.h"
#include "shell/egg_windows.h"
#include "support/file_bytes.h"
#include "support/typing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace testing_support {

// One record's 66 bytes as the program writes them: length byte, Windows-1250
// text, zeros up to the field's end.
inline QByteArray recordBytes(const QString &surname, const QString &firstName, const QString &sex,
                              const QString &schoolClass, const QString &fieldOfStudy, bool boarding)
{
    // Each text takes its capacity plus one length byte: 16 + 16 + 10 + 6 + 17, and the boarding
    // byte makes 66.
    QByteArray bytes;
    const auto field = [&bytes](const QString &text, int capacity) {
        // The cut comes after encoding, where one character is one byte. "Veselá-Kratochvílová"
        // keeps its first 15 and becomes "Veselá-Kratochv".
        const QByteArray encoded = platform::toCp1250(text).left(capacity);
        bytes += char(encoded.size());
        bytes += encoded;
        // "Jan" in a field of 15 gives the length 3, three letters and twelve zeros, so the next
        // field starts at a fixed place.
        bytes += QByteArray(capacity - encoded.size(), '\0');
    };
    field(surname, 15);
    field(firstName, 15);
    field(sex, 9);
    field(schoolClass, 5);
    field(fieldOfStudy, 16);
    bytes += char(boarding ? 1 : 0);
    return bytes;
}

// GoogleTest calls this to print events when a comparison fails.
inline void PrintTo(const Event &event, std::ostream *out)
{
    // Indexed by the event's kind, so the names must stay in the order of that enumeration.
    const char *const kinds[] = {"Message", "Error", "Sound", "Sleep", "Start", "Url"};
    *out << kinds[event.kind] << '(';
    if (event.kind == Event::Sound)
        *out << int(event.sound);
    else
        *out << '"' << event.text.toStdString() << '"';
    *out << ')';
}

// This and the next two helpers build expected events to compare with the log.
inline Event sound(platform::Sound which)
{
    return {Event::Sound, {}, which};
}
inline Event message(const QString &text)
{
    return {Event::Message, text};
}
inline Event errorBox(const QString &text)
{
    return {Event::Error, text};
}

template <class Page> Page &pageOf(const shell::Application &app)
{
    // Only two page types are told apart: anything but the database page is looked up as PageE,
    // and the cast gives null if the type does not fit.
    auto *page = qobject_cast<Page *>(&app.form1().page(
        std::is_same_v<Page, records::DatabasePage> ? shell::pageIndex("PageG") : shell::pageIndex("PageE")));
    EXPECT_NE(page, nullptr);
    return *page;
}

class RecordsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        start();
        activate(form1());
        // Cleared last, so that nothing logged while starting or activating counts in a test.
        services.clear();
    }

    records::SentenceCompilerPage &sentencePage() const { return pageOf<records::SentenceCompilerPage>(*app); }
    records::DatabasePage &databasePage() const { return pageOf<records::DatabasePage>(*app); }

    // Searches the whole tree below the parent by object name and type; a missing widget is
    // reported under its name.
    template <class W> W *on(QWidget &parent, const char *name) const
    {
        auto *found = parent.findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    template <class W> W *sentence(const char *name) const { return on<W>(sentencePage(), name); }
    template <class W> W *database(const char *name) const { return on<W>(databasePage(), name); }

    static void activate(QWidget &window)
    {
        window.activateWindow();
        // The window system is asked first, then Qt is told directly, and the wait confirms it.
        // Whatever the windows do on gaining or losing the focus is set off here.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Clicks into the field, selects what it holds and types the text over it.
    static void type(QLineEdit *field, const QString &text)
    {
        ASSERT_NE(field, nullptr);
        // A real click, so whatever the field does when clicked happens too, such as the file pick
        // of the database field.
        QTest::mouseClick(field, Qt::LeftButton);
        testing_support::typeOver(field, text);
    }
    // On the indicator of a check box or option, in the middle of a push button.
    static void click(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        // A check box or option is clicked 6 pixels from its left edge, where the indicator is.
        // For other buttons the null point makes QTest use the middle.
        const bool indicator = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, indicator ? QPoint(6, button->height() / 2) : QPoint());
    }
    static void clickLine(records::ListBox &list, int row)
    {
        // The row's rectangle is in viewport coordinates, so the click has to go to the viewport
        // and not to the list.
        const QRect place = list.visualRect(list.model()->index(row, 0));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place.center());
    }

    // Types the student's details into the sentence compiler; an empty option caption selects nothing.
    void fillStudent(const QString &firstName, const QString &surname, const QString &schoolClass,
                     const char *fieldOption = nullptr, const char *sexOption = nullptr)
    {
        // The fields and options are clicked with the mouse, so their page has to be showing
        // first.
        selectPage(shell::pageIndex("PageE"));
        type(sentence<QLineEdit>("Edit2e"), firstName);
        type(sentence<QLineEdit>("Edit1e"), surname);
        type(sentence<QLineEdit>("Edit3e"), schoolClass);
        if (fieldOption)
            click(sentence<QRadioButton>(fieldOption));
        if (sexOption)
            click(sentence<QRadioButton>(sexOption));
    }

    void selectPage(int index)
    {
        form1().selectPage(index);
        // Lets the page change take effect before the test clicks on it.
        QApplication::processEvents();
    }

    QTimer &timer() const { return app->dataModule3().Timer1(); }
    // Lets Timer1 run until the animation stops.
    void waitForSentence()
    {
        // At most 2000 waits of 5 ms, about ten seconds, so an animation that never stops fails
        // the test instead of hanging it.
        for (int i = 0; i < 2000 && timer().isActive(); ++i)
            QTest::qWait(5);
        ASSERT_FALSE(timer().isActive()) << "the animation did not end";
    }
    QString memo() const { return sentence<QPlainTextEdit>("Memo1e")->toPlainText(); }
    int progress() const { return sentence<QProgressBar>("ProgressBar1e")->value(); }
    bool isRed(const char *field) const
    {
        return sentence<QLineEdit>(field)->palette().color(QPalette::Base) == QColor(255, 0, 0);
    }

    records::ListBox &pageList() const { return *database<records::ListBox>("ListBox1g"); }
    records::ListBox &removalList() const { return *on<records::ListBox>(app->form6().withControls(), "ListBox2g"); }
    records::ListBox &correctionList() const { return *on<records::ListBox>(app->form7().withControls(), "ListBox3g"); }

    // The name is appended directly, so folder() has to end with a separator.
    QString dbPath(const char *name = "students.dt9") const { return folder() + QString::fromLatin1(name); }
};

} // namespace testing_support
