/*
 * Shows a read-only text by painting just the lines and columns in view, and describes the same
 * text to assistive technology. Both sides ask one TextIndex, which converts between offsets in
 * the text, lines, columns and the characters of the readable text. The scroll position lives in
 * the two scroll bars alone: their values are the top line and the left column. The selection runs
 * between anchor_ and caret_, which change in select() and setBytes(); both repaint and report the
 * change through tellSelection(). Mouse, keyboard and accessibility calls all end in select(), and
 * scrolling to the caret is a separate step, ensureVisible().
 */
#include "filetools/text_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <climits>

namespace filetools {

namespace {

constexpr int textMargin = 3; // pixels between the frame and the text
// How far around an offset a word is looked for: a line may be the whole file.
constexpr qint64 wordWindow = 1024;

// Scroll bars and the accessibility interface count in int, the index in 64 bits. Too large a
// value sticks at INT_MAX and a negative one becomes 0, which updateScrollBars() relies on: 10
// lines in a view of 40 give -30, so a range of 0 to 0.
int clampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, INT_MAX));
}

// The view as assistive technology reads it: multi-line read-only text
// answered from the view's index, a line or a word at a time, never the
// whole file unless asked for all of it. Offsets are characters of the
// readable text (TextIndex); the two scroll bars are its children.
class TextViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The role is that of an editable text; the readOnly flag set in state() tells that it cannot
    // be changed.
    explicit TextViewAccessible(LargeTextView *view) : QAccessibleWidget(view, QAccessible::EditableText) {}
    // Both bases have a text(): the widget's by kind, the text interface's by range.
    using QAccessibleWidget::text;

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The result travels as void *, so the cast to the text interface must come first: with
        // two bases that part of the object has another address than this.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiLine = true;
        state.readOnly = true;
        state.selectableText = true;
        state.focusable = true;
        return state;
    }

    int childCount() const override { return int(bars().size()); }
    QAccessibleInterface *child(int i) const override
    {
        // The range is checked before the array is indexed; any other number gives no child.
        return i >= 0 && i < childCount() ? QAccessible::queryAccessibleInterface(bars()[std::size_t(i)]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto list = bars();
        // A null child is looked up as a null pointer, which matches neither bar and so gives -1.
        const auto found = std::find(list.begin(), list.end(), child ? child->object() : nullptr);
        return found == list.end() ? -1 : int(found - list.begin());
    }

    // Selection and caret.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // There is at most one selection, so any index but 0 leaves both offsets at 0.
        if (selectionIndex == 0 && view()->hasSelection()) {
            *startOffset = characterOf(view()->selectionStart());
            *endOffset = characterOf(view()->selectionEnd());
        }
    }
    int selectionCount() const override { return view()->hasSelection() ? 1 : 0; }
    // The view holds a single selection, so adding one replaces the current one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    // Collapses the selection onto the caret, which stays where it is.
    void removeSelection(int) override { view()->select(view()->caret(), view()->caret()); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        // The start becomes the anchor and the end the caret. Both arrive as readable characters
        // and are converted to text offsets, which select() clamps.
        view()->select(index().offsetOf(startOffset), index().offsetOf(endOffset));
    }
    int cursorPosition() const override { return characterOf(view()->caret()); }
    void setCursorPosition(int position) override
    {
        // Setting the caret clears the selection, since both ends get the same offset. The view
        // has to be scrolled explicitly because select() does not do it.
        const qint64 offset = index().offsetOf(position);
        view()->select(offset, offset);
        view()->ensureVisible(offset);
    }

    // Text.
    int characterCount() const override { return clampToInt(index().characterCount()); }
    QString text(int startOffset, int endOffset) const override { return index().readable(startOffset, endOffset); }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        const auto [from, to] = unitAt(offset, boundary);
        return answer(from, to, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        // Takes the start of the unit around the offset, then the unit holding the character just
        // before it. In the one-line text "ab cd", offset 4 lies in the word [3, 5), so the unit
        // before it is the space, [2, 3).
        const qint64 from = unitAt(offset, boundary).first;
        if (from <= 0 || boundary == QAccessible::NoBoundary)
            return answer(0, 0, startOffset, endOffset);
        const auto [before, end] = unitAt(from - 1, boundary);
        return answer(before, end, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        // The end of a unit is exclusive, so it is already the first character of the next one. At
        // the end of the text the answer is empty, with both offsets at the character count.
        const qint64 to = unitAt(offset, boundary).second;
        const qint64 count = index().characterCount();
        if (to >= count || boundary == QAccessible::NoBoundary)
            return answer(count, count, startOffset, endOffset);
        const auto [after, end] = unitAt(to, boundary);
        return answer(after, end, startOffset, endOffset);
    }

    // Geometry.
    QRect characterRect(int offset) const override
    {
        // The view answers in viewport coordinates while assistive technology expects screen ones;
        // only the corner needs mapping, the size stays.
        const QRect rect = view()->characterRect(index().offsetOf(offset));
        return QRect(view()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return characterOf(view()->offsetAt(view()->viewport()->mapFromGlobal(point)));
    }
    void scrollToSubstring(int startIndex, int) override { view()->ensureVisible(index().offsetOf(startIndex)); }
    // The whole text is reported as one run without attributes.
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    // The cast holds because accessibleFor() creates this object for a LargeTextView only.
    LargeTextView *view() const { return static_cast<LargeTextView *>(widget()); }
    const TextIndex &index() const { return view()->index(); }
    int characterOf(qint64 offset) const { return clampToInt(index().characterOf(offset)); }
    std::array<QObject *, 2> bars() const { return {view()->verticalScrollBar(), view()->horizontalScrollBar()}; }

    QString answer(qint64 from, qint64 to, int *startOffset, int *endOffset) const
    {
        *startOffset = clampToInt(from);
        *endOffset = clampToInt(to);
        return index().readable(from, to);
    }

    // The character, word or line around an offset, as [from, to).
    std::pair<qint64, qint64> unitAt(qint64 offset, QAccessible::TextBoundaryType boundary) const
    {
        const qint64 count = index().characterCount();
        // Any offset is accepted. One at or past the end becomes the character count, for which a
        // character unit is the empty range [count, count).
        offset = std::clamp<qint64>(offset, 0, count);
        switch (boundary) {
        case QAccessible::CharBoundary: return {offset, std::min(offset + 1, count)};
        case QAccessible::NoBoundary: return {0, count};
        case QAccessible::WordBoundary: return wordAt(offset);
        // Sentences and paragraphs are not told apart from lines: all three leave the switch and
        // get the line.
        case QAccessible::SentenceBoundary:
        case QAccessible::ParagraphBoundary:
        case QAccessible::LineBoundary: break;
        }
        return index().readableLine(offset);
    }

    // Words end at the line, and are looked for only near the offset.
    std::pair<qint64, qint64> wordAt(qint64 offset) const
    {
        const auto [lineFrom, lineTo] = index().readableLine(offset);
        // The window is cut to the line as well, so at most 2048 characters are decoded; a word
        // reaching beyond the window is reported only up to its edge.
        const qint64 from = std::max(lineFrom, offset - wordWindow), to = std::min(lineTo, offset + wordWindow);
        const QString around = index().readable(from, to);
        if (around.isEmpty())
            return {offset, offset};
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, around);
        // An offset at the end of the fragment is moved back onto its last character, so the end
        // of a line still answers with its last word: offset 5 in "ab cd" is looked up at 4 and
        // gives [3, 5).
        words.setPosition(int(std::min(offset - from, qint64(around.size()) - 1)));
        const qsizetype at = words.position();
        // An offset already on a boundary starts its own word; going back from there would return
        // the previous one.
        const qsizetype start = words.isAtBoundary() ? at : words.toPreviousBoundary();
        // The search backwards may have moved the finder, so it is put back before the end is
        // looked for.
        words.setPosition(int(at));
        const qsizetype end = words.toNextBoundary();
        // The finder gives -1 when it meets no boundary; the edges of the fragment then serve
        // instead. Adding from turns positions in the fragment into characters of the whole text.
        return {from + std::max<qsizetype>(start, 0), from + (end < 0 ? around.size() : end)};
    }
};

// Qt asks this factory by class name. A null answer lets it go on to other factories, and an
// interface returned here passes into Qt's keeping.
QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (className == QLatin1String(LargeTextView::staticMetaObject.className()) && object->isWidgetType())
        return new TextViewAccessible(static_cast<LargeTextView *>(object));
    return nullptr;
}

// Takes a temporary event and gives it an address, which updateAccessibility() needs; the event
// lives until the call returns.
void tell(QAccessibleEvent &&event)
{
    QAccessible::updateAccessibility(&event);
}

} // namespace

LargeTextView::LargeTextView(QWidget *parent) : QAbstractScrollArea(parent)
{
    // The static makes the first view install the factory and later ones skip it; the comma
    // expression only supplies a value to initialise it with.
    static const bool installed = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(installed);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setStyleHint(QFont::TypeWriter);
    setFont(fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Obsah souboru"));
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    // Has to follow setFont(): the line height and character width taken here are what pixels are
    // divided by everywhere else.
    measureFont();
}

void LargeTextView::setBytes(QByteArray bytes)
{
    // The old selection is read before the index and the positions change, as tellSelection()
    // compares it with the new state.
    const qint64 oldFrom = selectionStart(), oldTo = selectionEnd(), oldCaret = caret_;
    index_.setBytes(std::move(bytes));
    // The old offsets belong to the previous text and may lie beyond the end of the new one, so
    // they are reset before anything uses them.
    anchor_ = caret_ = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
    // With caret_ now 0 and the old caret at least 0, the old value plus one can never equal it,
    // so the caret event goes out even if the caret was at 0 before.
    tellSelection(oldFrom, oldTo, oldCaret + 1); // the text is new: the caret is told anyway
}

// The anchor may lie after the caret, and the two are not sorted: extending a selection needs to
// know which end stays fixed. Offsets outside the text are clamped to 0 and its size.
void LargeTextView::select(qint64 anchor, qint64 caret)
{
    const qint64 oldFrom = selectionStart(), oldTo = selectionEnd(), oldCaret = caret_;
    anchor_ = std::clamp<qint64>(anchor, 0, index_.size());
    caret_ = std::clamp<qint64>(caret, 0, index_.size());
    viewport()->update();
    tellSelection(oldFrom, oldTo, oldCaret);
}

void LargeTextView::tellSelection(qint64 oldFrom, qint64 oldTo, qint64 oldCaret)
{
    // Without a listening assistive technology the conversions to character offsets are skipped.
    if (!QAccessible::isActive())
        return;
    const int caret = clampToInt(index_.characterOf(caret_));
    if (oldFrom != selectionStart() || oldTo != selectionEnd()) {
        QAccessibleTextSelectionEvent event(this, clampToInt(index_.characterOf(selectionStart())),
                                            clampToInt(index_.characterOf(selectionEnd())));
        event.setCursorPosition(caret);
        tell(std::move(event));
    }
    // Sent in addition to the selection event when both changed, and compared in text offsets, not
    // in clamped characters.
    if (oldCaret != caret_)
        tell(QAccessibleTextCursorEvent(this, caret));
}

QString LargeTextView::selectedText() const
{
    QString text = index_.decoded(selectionStart(), selectionEnd());
    // CR LF must be replaced before the lone CR. The other way round, "a\r\nb" would become
    // "a\n\nb", with an empty line in between.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

void LargeTextView::selectAll()
{
    select(0, index_.size());
}

void LargeTextView::copy() const
{
    // Without a selection the clipboard keeps what it holds.
    if (hasSelection())
        QApplication::clipboard()->setText(selectedText());
}

qint64 LargeTextView::topLine() const
{
    // One step of the bar is one line, so its value is the line number itself.
    return verticalScrollBar()->value();
}

int LargeTextView::leftColumn() const
{
    return horizontalScrollBar()->value();
}

int LargeTextView::visibleLines() const
{
    // Counts whole lines only, and at least one so that paging always has a step. A height of 100
    // with lines of 16 gives 6; the 4 pixels left over are covered by the extra row paintEvent()
    // draws.
    return std::max(1, viewport()->height() / lineHeight_);
}

int LargeTextView::visibleColumns() const
{
    return std::max(1, (viewport()->width() - textMargin) / charWidth_);
}

void LargeTextView::updateScrollBars()
{
    // The last line stops at the bottom edge: 100 lines with 40 visible give a highest top line of
    // 60.
    verticalScrollBar()->setRange(0, clampToInt(index_.lineCount() - visibleLines()));
    verticalScrollBar()->setPageStep(visibleLines());
    // The extra column leaves room for the caret behind the last character of the widest line.
    // With 80 columns both in that line and in view, the range is 0 to 1, and ensureVisible() uses
    // that 1.
    horizontalScrollBar()->setRange(0, clampToInt(index_.widest() + 1 - visibleColumns()));
    horizontalScrollBar()->setPageStep(visibleColumns());
}

QRect LargeTextView::characterRect(qint64 offset) const
{
    // An empty text has no line to look up; the caret then stands at the top left.
    if (index_.lineCount() == 0)
        return QRect(textMargin, 0, charWidth_, lineHeight_);
    const qint64 row = index_.lineOf(offset);
    const TextIndex::Line line = index_.lineAt(row);
    // An offset inside the line's break lies past line.end and is shown in the column just after
    // the last character. The resulting rectangle is relative to the viewport and may lie outside
    // it.
    const qint64 column = index_.columnOf(line, std::min(offset, line.end));
    return QRect(textMargin + int((column - leftColumn()) * charWidth_), int((row - topLine()) * lineHeight_),
                 charWidth_, lineHeight_);
}

void LargeTextView::ensureVisible(qint64 offset)
{
    if (index_.lineCount() == 0)
        return;
    // Scrolls by the least distance: a row above the view becomes the top one, a row below it the
    // bottom one. With 40 lines visible from 0, row 45 sets the top line to 45 - 40 + 1 = 6, which
    // shows rows 6 to 45. Columns work the same way.
    const qint64 row = index_.lineOf(offset);
    if (row < topLine())
        verticalScrollBar()->setValue(clampToInt(row));
    else if (row >= topLine() + visibleLines())
        verticalScrollBar()->setValue(clampToInt(row - visibleLines() + 1));
    const TextIndex::Line line = index_.lineAt(row);
    const qint64 column = index_.columnOf(line, std::min(offset, line.end));
    if (column < leftColumn())
        horizontalScrollBar()->setValue(clampToInt(column));
    else if (column >= leftColumn() + visibleColumns())
        horizontalScrollBar()->setValue(clampToInt(column - visibleColumns() + 1));
}

void LargeTextView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const qint64 left = leftColumn();
    // One column more than fits whole, so that a character cut by the right edge is still drawn.
    const qint64 columns = visibleColumns() + 1;
    const qint64 right = left + columns;
    const qint64 selFrom = selectionStart(), selTo = selectionEnd();
    const int ascent = fontMetrics().ascent();
    const QPalette &colours = palette();

    qint64 row = topLine();
    TextIndex::Line line;
    for (int shownRow = 0; shownRow <= visibleLines() && row < index_.lineCount(); ++shownRow, ++row) {
        // Only the first row is looked up by its number; each further one follows from the line
        // before it, so the rows must be walked in order.
        line = shownRow == 0 ? index_.lineAt(row) : index_.lineAfter(line);
        const QString shown = index_.shown(line, left, columns);
        const int y = shownRow * lineHeight_;
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(textMargin, y + ascent, shown);

        // The selection in this line, its break counting as one column.
        if (selFrom < selTo && selFrom <= line.end && selTo > line.begin) {
            // For a line from 10 to 15 with one column per character, a selection from 12 to 20
            // gives columns 2 to 6: 5 for the line's end plus 1 for the break. The result is then
            // cut to the columns in view.
            const qint64 from = index_.columnOf(line, std::max(selFrom, line.begin));
            const qint64 to = index_.columnOf(line, std::min(selTo, line.end)) + (selTo > line.end ? 1 : 0);
            const qint64 shownFrom = std::max(from, left), shownTo = std::min(to, right);
            if (shownTo > shownFrom) {
                const QRect band(textMargin + int((shownFrom - left) * charWidth_), y,
                                 int((shownTo - shownFrom) * charWidth_), lineHeight_);
                // The band covers the text already drawn, so the same string is drawn again from
                // the same origin, clipped to the band. That keeps the glyphs in place and changes
                // only their colour.
                painter.fillRect(band, colours.color(QPalette::Highlight));
                painter.save();
                painter.setClipRect(band);
                painter.setPen(colours.color(QPalette::HighlightedText));
                painter.drawText(textMargin, y + ascent, shown);
                painter.restore();
            }
        }
    }
    if (hasFocus()) {
        // The caret, and a frame that shows where the keyboard is.
        const QRect at = characterRect(caret_);
        painter.fillRect(QRect(at.left(), at.top(), 1, at.height()), colours.color(QPalette::Text));
        painter.setPen(colours.color(QPalette::Highlight));
        // drawRect() with a one-pixel pen reaches one pixel past the width and height, hence the
        // smaller rectangle.
        painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
    }
}

void LargeTextView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The number of visible lines and columns depends on the new size, and with it both ranges and
    // page steps.
    updateScrollBars();
}

void LargeTextView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        measureFont();
}

void LargeTextView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The caret and the frame are painted only with focus, so gaining or losing it needs a
    // repaint.
    viewport()->update();
}

void LargeTextView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void LargeTextView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    // The scroll bars are named after the view, whatever name it was given.
    verticalScrollBar()->setAccessibleName(accessibleName() + QStringLiteral(", svislý posuvník"));
    horizontalScrollBar()->setAccessibleName(accessibleName() + QStringLiteral(", vodorovný posuvník"));
}

void LargeTextView::measureFont()
{
    const QFontMetrics metrics(font());
    lineHeight_ = std::max(1, metrics.height());
    // The width of one letter stands for every column, which fits a fixed-pitch font. The lower
    // limit of 1 keeps the divisions by both measures valid.
    charWidth_ = std::max(1, metrics.horizontalAdvance(u'M'));
    updateScrollBars();
}

qint64 LargeTextView::offsetAt(QPoint point) const
{
    if (index_.lineCount() == 0)
        return 0;
    // A point above the view is given row -1 explicitly, because integer division would turn -5 /
    // 16 into 0. When scrolled down this is the line above the top one, so dragging upwards
    // extends the selection.
    const qint64 row = topLine() + (point.y() < 0 ? -1 : point.y() / lineHeight_);
    if (row < 0)
        return 0;
    if (row >= index_.lineCount())
        return index_.size();
    // Adding half a character picks the nearest gap between characters. With a width of 8 and the
    // margin of 3, x = 6 gives 7 / 8 = 0 and x = 10 gives 11 / 8 = 1. Points left of the text
    // count as the first visible column.
    const qint64 wanted = leftColumn() + std::max(0, point.x() - textMargin + charWidth_ / 2) / charWidth_;
    return index_.offsetAtColumn(index_.lineAt(row), wanted);
}

void LargeTextView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const qint64 at = offsetAt(event->position().toPoint());
    // With Shift the old anchor stays and only the caret moves to the click.
    select(event->modifiers() & Qt::ShiftModifier ? anchor_ : at, at);
}

void LargeTextView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    // Dragging beyond an edge scrolls that way.
    if (at.y() < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
    else if (at.y() > viewport()->height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
    if (at.x() < 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - 1);
    else if (at.x() > viewport()->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + 1);
    // Comes after the scrolling, so the point is converted with the new top line and left column.
    select(anchor_, offsetAt(at));
}

void LargeTextView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || index_.lineCount() == 0)
        return;
    const qint64 row = topLine() + event->position().toPoint().y() / lineHeight_;
    if (row >= index_.lineCount())
        return;
    const TextIndex::Line line = index_.lineAt(row);
    // Selects the whole line without its break and leaves the caret at its end.
    select(line.begin, line.end);
}

qint64 LargeTextView::caretMovedBy(qint64 lines, qint64 characters) const
{
    if (index_.lineCount() == 0)
        return 0;
    // A move by characters takes precedence and ignores lines. It counts in readable characters
    // and converts back to an offset, stopping at both ends of the text.
    if (characters != 0)
        return index_.offsetOf(std::clamp<qint64>(index_.characterOf(caret_) + characters, 0, index_.characterCount()));
    const qint64 row = index_.lineOf(caret_);
    const TextIndex::Line line = index_.lineAt(row);
    // The column is taken from the caret at each move; none is remembered from earlier ones. On
    // the first or last line the target row is clamped, so the caret stays in its line.
    const qint64 column = index_.columnOf(line, std::min(caret_, line.end));
    const qint64 target = std::clamp<qint64>(row + lines, 0, index_.lineCount() - 1);
    return index_.offsetAtColumn(index_.lineAt(target), column);
}

void LargeTextView::moveCaret(qint64 offset, bool extend)
{
    // Without extend the anchor follows the caret, which drops the selection.
    select(extend ? anchor_ : offset, offset);
    ensureVisible(offset);
}

void LargeTextView::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::SelectAll)
        return selectAll();
    if (event == QKeySequence::Copy)
        return copy();
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool whole = event->modifiers() & Qt::ControlModifier;
    // An empty text has no line to look up, so a default one takes its place for Home and End.
    const TextIndex::Line line = index_.lineCount() ? index_.lineAt(index_.lineOf(caret_)) : TextIndex::Line();
    switch (event->key()) {
    case Qt::Key_Up: return moveCaret(caretMovedBy(-1, 0), extend);
    case Qt::Key_Down: return moveCaret(caretMovedBy(1, 0), extend);
    case Qt::Key_Left: return moveCaret(caretMovedBy(0, -1), extend);
    case Qt::Key_Right: return moveCaret(caretMovedBy(0, 1), extend);
    case Qt::Key_Home: return moveCaret(whole ? 0 : line.begin, extend);
    case Qt::Key_End: return moveCaret(whole ? index_.size() : line.end, extend);
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // A page on, the caret with it.
        const bool down = event->key() == Qt::Key_PageDown;
        // The bar and the caret both move by visibleLines(), so the caret keeps its place on the
        // screen: with 40 lines visible, top 0 and caret row 5 become 40 and 45. Near the ends,
        // where the bar stops early, moveCaret() still brings the caret into view.
        verticalScrollBar()->triggerAction(down ? QAbstractSlider::SliderPageStepAdd
                                                : QAbstractSlider::SliderPageStepSub);
        return moveCaret(caretMovedBy(down ? visibleLines() : -visibleLines(), 0), extend);
    }
    default: QAbstractScrollArea::keyPressEvent(event);
    }
}

void LargeTextView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *copyItem = menu.addAction(QStringLiteral("Kopírovat"), this, &LargeTextView::copy);
    copyItem->setEnabled(hasSelection());
    menu.addAction(QStringLiteral("Vybrat vše"), this, &LargeTextView::selectAll);
    // exec() returns once the menu is closed, so the menu can live on the stack.
    menu.exec(event->globalPos());
}

} // namespace filetools
