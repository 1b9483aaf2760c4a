/*
 * Drives the exam page through its fields and buttons, checking the shown average and outcome, the
 * red marking of missing names, and the reset. Fields are found by accessible name and results by
 * object name. Each test or table row starts with a fresh PageDriver, so marks, grades and
 * recorded service events don't carry over. Names have to be filled in before the compute click,
 * or the page complains and keeps its old result.
 */
#include "calculators/exam_page.h"
#include "page_driver.h"
#include "platform/input_marking.h"

#include <QLineEdit>

using testing_support::Event;
using testing_support::PageDriver;

namespace {

const QString surname = QStringLiteral("Příjmení");
const QString firstName = QStringLiteral("Jméno");
// The order matters: grades[i] in the test rows is typed into subjects[i].
const QString subjects[] = {QStringLiteral("Český Jazyk"), QStringLiteral("Cizí Jazyk"), QStringLiteral("Matematika"),
                            QStringLiteral("Odborný blok"), QStringLiteral("Praktická zkouška")};

// Reads the field's own palette, where the red mark shows up.
QColor background(QWidget *field)
{
    return field->palette().color(QPalette::Base);
}
// Asks the application for its default palette for this kind of widget, so a colour set on the
// field itself doesn't affect the expected value.
QColor windowColour(QWidget *field)
{
    return QApplication::palette(field).color(QPalette::Base);
}

// The grading itself is tabled in calculations_test.cpp; here the grades as typed.
TEST(ExamPage, AveragesTheGradesAndNamesTheOutcome)
{
    struct Row {
        const char *name;
        const char *grades[5];
        const char *average, *outcome;
    } rows[] = {
        {"a three spoils the distinction", {"3", "1", "1", "1", "1"}, "1,4", "Prospěl"},
        {"a five in the last subject fails", {"1", "1", "1", "1", "5"}, "1,8", "Neprospěl"},
        {"an emptied grade reads as one", {"", "1", "1", "1", "1"}, "1", "Prospěl s vyznamenáním"},
        {"a nine moves to five", {"1", "9", "1", "1", "1"}, "1,8", "Neprospěl"},
        {"a zero moves to one", {"2", "2", "0", "1", "1"}, "1,4", "Prospěl s vyznamenáním"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PageDriver<calculators::ExamPage> d;
        d.type(surname, QString::fromUtf8("Nováková"));
        d.type(firstName, "Jana");
        for (int i = 0; i < 5; ++i)
            d.type(subjects[i], QString::fromUtf8(row.grades[i]));
        d.click(QString::fromUtf8("Vypočti"));
        EXPECT_EQ(d.label("Label9d"), QString::fromUtf8(row.average));
        EXPECT_EQ(d.label("Label10d"), QString::fromUtf8(row.outcome));
        EXPECT_TRUE(d.services.events.empty());
    }
}

// A valid evaluation comes first, so that a refused click can be told from a fresh result. With
// one grade of 2 the average is 6 / 5 = 1,2; changing it to 3 would give 7 / 5 = 1,4 and lose the
// distinction. Rows with a missing name must still show 1,2, the others 1,4. A name of blanks
// counts as filled in.
TEST(ExamPage, AMissingNameIsMarkedRedAndNothingIsEvaluated)
{
    struct Row {
        const char *name, *surname, *firstName;
        bool surnameRed, firstNameRed;
    } rows[] = {
        {"surname missing", "", "Jana", true, false},
        {"first name missing", "Nováková", "", false, true},
        {"both missing", "", "", true, true},
        {"blanks count as a name", "  ", " ", false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PageDriver<calculators::ExamPage> d;
        d.type(surname, "Novák");
        d.type(firstName, "Jan");
        d.type(subjects[0], "2");
        d.click(QString::fromUtf8("Vypočti"));
        d.type(subjects[0], "3");
        d.type(surname, QString::fromUtf8(row.surname));
        d.type(firstName, QString::fromUtf8(row.firstName));
        // Drops what was recorded so far, so the comparison below sees only the second click.
        d.services.clear();
        d.click(QString::fromUtf8("Vypočti"));

        EXPECT_EQ(background(d.field(surname)), row.surnameRed ? QColor(Qt::red) : windowColour(d.field(surname)));
        EXPECT_EQ(background(d.field(firstName)),
                  row.firstNameRed ? QColor(Qt::red) : windowColour(d.field(firstName)));
        if (row.surnameRed || row.firstNameRed) {
            // Order counts in this comparison: the warning sound has to come before the message.
            const std::vector<Event> complaint = {
                {Event::Sound, {}, platform::Sound::Warning},
                {Event::Message, QString::fromUtf8("Zadej jméno a příjmení!")},
            };
            EXPECT_EQ(d.services.events, complaint);
            EXPECT_EQ(d.label("Label9d"), "1,2");
            EXPECT_EQ(d.label("Label10d"), QString::fromUtf8("Prospěl s vyznamenáním"));
        } else {
            EXPECT_TRUE(d.services.events.empty());
            EXPECT_EQ(d.label("Label9d"), "1,4");
            EXPECT_EQ(d.label("Label10d"), QString::fromUtf8("Prospěl"));
        }
    }
}

TEST(ExamPage, AFilledInNameTurnsBackToTheWindowColourAtTheNextClick)
{
    PageDriver<calculators::ExamPage> d;
    d.type(firstName, "Jan");
    d.click(QString::fromUtf8("Vypočti"));
    // Without the red mark as a starting point, the later return to the window colour would prove
    // nothing.
    ASSERT_EQ(background(d.field(surname)), QColor(Qt::red));
    d.type(surname, "Novák");
    EXPECT_EQ(background(d.field(surname)), QColor(Qt::red)) << "only a click checks again";
    d.click(QString::fromUtf8("Vypočti"));
    EXPECT_EQ(background(d.field(surname)), windowColour(d.field(surname)));
    EXPECT_EQ(d.label("Label10d"), QString::fromUtf8("Prospěl s vyznamenáním"));
}

// The first click leaves the surname red, and typing a name doesn't remove the mark, so Clear has
// to restore the colour itself. Grades go back to 1, not to empty, while both names become empty.
TEST(ExamPage, ClearResetsEveryControl)
{
    PageDriver<calculators::ExamPage> d;
    d.type(firstName, "Jan");
    for (const QString &subject : subjects)
        d.type(subject, "4");
    d.click(QString::fromUtf8("Vypočti"));
    d.type(surname, "Novák");
    d.click(QString::fromUtf8("Vymaž"));
    EXPECT_EQ(d.fieldText(surname), "");
    EXPECT_EQ(d.fieldText(firstName), "");
    EXPECT_EQ(background(d.field(surname)), windowColour(d.field(surname)));
    for (const QString &subject : subjects)
        EXPECT_EQ(d.fieldText(subject), "1") << subject.toStdString();
    EXPECT_EQ(d.label("Label9d"), "");
    EXPECT_EQ(d.label("Label10d"), "");
}

} // namespace
