// The text view as assistive technology reads it, in-process through
// QAccessible: its role, states and name, the text by character, word and
// line from its own index, and the caret and selection as the user moves.
#include "gui/filetools/file_page_fixture.h"

#include <QAccessible>
#include <QScrollBar>

using testing_support::writeBytes;

namespace {

// "ab cd" CR LF "ef" CR "g" TAB "h" 0x01 LF: read as "ab cd\nef\ng\th␁\n".
const QByteArray sample = "ab cd\r\nef\rg\th\x01\n";

class TextViewAccessible : public FilePageTest {
protected:
    void SetUp() override
    {
        FilePageTest::SetUp();
        writeBytes(userFile("a.txt"), sample);
        pick(userFile("a.txt"));
        view = QAccessible::queryAccessibleInterface(&memo());
        ASSERT_NE(view, nullptr);
        text = view->textInterface();
        ASSERT_NE(text, nullptr);
    }
    QAccessibleInterface *view = nullptr;
    QAccessibleTextInterface *text = nullptr;
};

TEST_F(TextViewAccessible, IsNamedReadOnlyMultiLineTextWithNamedScrollBars)
{
    EXPECT_EQ(view->role(), QAccessible::EditableText);
    EXPECT_EQ(view->text(QAccessible::Name), "Obsah souboru");
    const QAccessible::State state = view->state();
    EXPECT_TRUE(state.multiLine && state.readOnly && state.focusable && state.selectableText);
    QStringList bars;
    for (int i = 0; i < view->childCount(); ++i) {
        EXPECT_EQ(view->child(i)->role(), QAccessible::ScrollBar);
        EXPECT_EQ(view->indexOfChild(view->child(i)), i);
        bars << view->child(i)->text(QAccessible::Name);
    }
    EXPECT_EQ(bars, (QStringList{"Obsah souboru, svislý posuvník", "Obsah souboru, vodorovný posuvník"}));
    memo().window()->activateWindow();
    memo().setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(memo().window()));
    EXPECT_TRUE(view->state().focused);
    // And a sighted user sees where the keyboard is: a frame inside the view.
    const QImage shot = memo().viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, shot.height() / 2), memo().palette().color(QPalette::Highlight));
    EXPECT_EQ(shot.pixelColor(shot.width() - 1, shot.height() - 1), memo().palette().color(QPalette::Highlight));
}

TEST_F(TextViewAccessible, TextByCharacterWordAndLine)
{
    EXPECT_EQ(text->characterCount(), 14);
    EXPECT_EQ(text->text(0, 14), u"ab cd\nef\ng\th\u2401\n"_qs);
    EXPECT_EQ(text->text(6, 11), "ef\ng\t");

    enum Where { At, Before, After };
    const struct Row {
        Where where;
        QAccessible::TextBoundaryType boundary;
        int offset;
        QString text;
        int start, end;
    } rows[] = {
        {At, QAccessible::CharBoundary, 0, "a", 0, 1},
        {At, QAccessible::CharBoundary, 5, "\n", 5, 6}, // CR LF
        {At, QAccessible::CharBoundary, 8, "\n", 8, 9}, // a lone CR
        {At, QAccessible::CharBoundary, 10, "\t", 10, 11},
        {At, QAccessible::CharBoundary, 12, u"\u2401"_qs, 12, 13},
        {Before, QAccessible::CharBoundary, 0, "", 0, 0},
        {After, QAccessible::CharBoundary, 4, "\n", 5, 6},
        {At, QAccessible::WordBoundary, 1, "ab", 0, 2},
        {At, QAccessible::WordBoundary, 2, " ", 2, 3},
        {At, QAccessible::WordBoundary, 4, "cd", 3, 5},
        {After, QAccessible::WordBoundary, 0, " ", 2, 3},
        {At, QAccessible::LineBoundary, 1, "ab cd\n", 0, 6},
        {At, QAccessible::LineBoundary, 5, "ab cd\n", 0, 6}, // the break is its line's
        {At, QAccessible::LineBoundary, 7, "ef\n", 6, 9},
        {At, QAccessible::LineBoundary, 11, u"g\th\u2401\n"_qs, 9, 14},
        {Before, QAccessible::LineBoundary, 7, "ab cd\n", 0, 6},
        {After, QAccessible::LineBoundary, 1, "ef\n", 6, 9},
        {After, QAccessible::LineBoundary, 11, "", 14, 14},
        {At, QAccessible::NoBoundary, 3, u"ab cd\nef\ng\th\u2401\n"_qs, 0, 14},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.where << "/" << row.boundary << " at " << row.offset);
        int start = -1, end = -1;
        const QString got = row.where == At       ? text->textAtOffset(row.offset, row.boundary, &start, &end)
                            : row.where == Before ? text->textBeforeOffset(row.offset, row.boundary, &start, &end)
                                                  : text->textAfterOffset(row.offset, row.boundary, &start, &end);
        EXPECT_EQ(got, row.text);
        EXPECT_EQ(start, row.start);
        EXPECT_EQ(end, row.end);
    }
}

// The events that tell a screen reader of each move reach it only over a
// real accessibility bus (the AT-SPI test); here the values it then reads.
TEST_F(TextViewAccessible, CaretAndSelectionFollowTheKeysAndTheScreenReader)
{
    memo().setFocus();
    QTest::keyClick(&memo(), Qt::Key_Down);
    EXPECT_EQ(text->cursorPosition(), 6);
    EXPECT_EQ(text->selectionCount(), 0);
    QTest::keyClick(&memo(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&memo(), Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(text->cursorPosition(), 8);
    int start = -1, end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(6, 8));
    EXPECT_EQ(memo().selectedText(), "ef");

    // Assistive technology moves the caret too: past the CR LF, on the lone CR's line.
    text->setCursorPosition(12);
    EXPECT_EQ(memo().caret(), 13);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setSelection(0, 3, 7);
    EXPECT_EQ(memo().selectedText(), "cd\ne");
}

} // namespace
