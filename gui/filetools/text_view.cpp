#include "filetools/text_view.h"

#include "platform/cp1250.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cstring>

namespace filetools {

namespace {

constexpr int tabWidth = 8;
constexpr int textMargin = 3; // pixels between the frame and the text

int clampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, INT_MAX));
}

// What the screen shows for a character that has no picture of its own.
QChar shownChar(QChar c)
{
    const char16_t code = c.unicode();
    if (code < 0x20)
        return QChar(char16_t(0x2400 + code)); // the control pictures
    if (code == 0x7F)
        return QChar(char16_t(0x2421));
    if (code >= 0x80 && code < 0xA0)
        return QChar(char16_t(0x2426)); // the five bytes the code page leaves unassigned
    return c;
}

qint64 nextTabStop(qint64 column)
{
    return (column / tabWidth + 1) * tabWidth;
}

} // namespace

LargeTextView::LargeTextView(QWidget *parent) : QAbstractScrollArea(parent)
{
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setStyleHint(QFont::TypeWriter);
    setFont(fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    measureFont();
}

void LargeTextView::setBytes(QByteArray bytes)
{
    bytes_ = std::move(bytes);
    anchor_ = cursor_ = 0;
    index();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
}

// One pass over the text: the line count, every 64th line start and the
// widest line in columns.
void LargeTextView::index()
{
    samples_.clear();
    lineCount_ = 0;
    widest_ = 0;
    const char *data = bytes_.constData();
    const qint64 size = bytes_.size();
    qint64 p = 0;
    while (p < size) {
        if (lineCount_ % sampleEvery == 0)
            samples_.push_back(p);
        qint64 column = 0;
        qint64 i = p;
        for (; i < size; ++i) {
            const char c = data[i];
            if (c == '\n' || c == '\r')
                break;
            column = c == '\t' ? nextTabStop(column) : column + 1;
        }
        widest_ = std::max(widest_, column);
        ++lineCount_;
        if (i >= size)
            break;
        p = data[i] == '\r' && i + 1 < size && data[i + 1] == '\n' ? i + 2 : i + 1;
    }
}

LargeTextView::Line LargeTextView::lineAfter(qint64 begin) const
{
    const char *data = bytes_.constData();
    const qint64 size = bytes_.size();
    const auto *lf = static_cast<const char *>(std::memchr(data + begin, '\n', std::size_t(size - begin)));
    const qint64 lfAt = lf ? lf - data : size;
    const auto *cr = static_cast<const char *>(std::memchr(data + begin, '\r', std::size_t(lfAt - begin)));
    if (cr) {
        const qint64 crAt = cr - data;
        return {begin, crAt, crAt + 1 < size && data[crAt + 1] == '\n' ? crAt + 2 : crAt + 1};
    }
    return {begin, lfAt, lf ? lfAt + 1 : size};
}

LargeTextView::Line LargeTextView::lineAt(qint64 index) const
{
    Line line = lineAfter(samples_[std::size_t(index / sampleEvery)]);
    for (qint64 i = index % sampleEvery; i > 0; --i)
        line = lineAfter(line.next);
    return line;
}

QString LargeTextView::decoded(qint64 begin, qint64 end) const
{
    return platform::fromCp1250(QByteArrayView(bytes_.constData() + begin, end - begin));
}

QString LargeTextView::lineText(qint64 index) const
{
    if (index < 0 || index >= lineCount_)
        return {};
    const Line line = lineAt(index);
    return decoded(line.begin, line.end);
}

QString LargeTextView::text() const
{
    QString all;
    if (lineCount_ == 0)
        return all;
    Line line = lineAt(0);
    for (qint64 i = 0; i < lineCount_; ++i, line = lineAfter(line.next)) {
        if (i > 0)
            all += u'\n';
        all += decoded(line.begin, line.end);
        if (line.next >= bytes_.size())
            break;
    }
    return all;
}

QString LargeTextView::selectedText() const
{
    const qint64 from = std::min(anchor_, cursor_), to = std::max(anchor_, cursor_);
    QString text = decoded(from, to);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

void LargeTextView::selectAll()
{
    anchor_ = 0;
    cursor_ = bytes_.size();
    viewport()->update();
}

void LargeTextView::copy() const
{
    if (hasSelection())
        QApplication::clipboard()->setText(selectedText());
}

qint64 LargeTextView::topLine() const
{
    return verticalScrollBar()->value();
}

int LargeTextView::leftColumn() const
{
    return horizontalScrollBar()->value();
}

int LargeTextView::visibleLines() const
{
    return std::max(1, viewport()->height() / lineHeight_);
}

int LargeTextView::visibleColumns() const
{
    return std::max(1, (viewport()->width() - textMargin) / charWidth_);
}

void LargeTextView::updateScrollBars()
{
    verticalScrollBar()->setRange(0, clampToInt(lineCount_ - visibleLines()));
    verticalScrollBar()->setPageStep(visibleLines());
    horizontalScrollBar()->setRange(0, clampToInt(widest_ + 1 - visibleColumns()));
    horizontalScrollBar()->setPageStep(visibleColumns());
}

bool LargeTextView::hasTab(const Line &line) const
{
    return std::memchr(bytes_.constData() + line.begin, '\t', std::size_t(line.end - line.begin));
}

qint64 LargeTextView::columnOf(const Line &line, qint64 offset) const
{
    if (!hasTab(line))
        return offset - line.begin;
    qint64 column = 0;
    for (qint64 p = line.begin; p < offset; ++p)
        column = bytes_[p] == '\t' ? nextTabStop(column) : column + 1;
    return column;
}

void LargeTextView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const qint64 left = leftColumn();
    const qint64 right = left + visibleColumns() + 1;
    const qint64 selFrom = std::min(anchor_, cursor_), selTo = std::max(anchor_, cursor_);
    const int ascent = fontMetrics().ascent();
    const QPalette &colours = palette();
    const char *data = bytes_.constData();

    qint64 index = topLine();
    Line line;
    for (int row = 0; row <= visibleLines() && index < lineCount_; ++row, ++index) {
        line = row == 0 ? lineAt(index) : lineAfter(line.next);
        // The part of the line from column `left` to the right edge, tabs as blanks.
        QByteArray visible;
        qint64 p = line.begin, column = 0;
        if (!hasTab(line)) {
            p = std::min(line.begin + left, line.end);
            column = p - line.begin;
            visible = QByteArray(data + p, std::min(line.end, p + (right - column)) - p);
        } else {
            for (; p < line.end && column < right; ++p) {
                const char byte = data[p];
                const qint64 next = byte == '\t' ? nextTabStop(column) : column + 1;
                if (next > left) {
                    if (byte == '\t')
                        visible.append(std::min(next, right) - std::max(column, left), ' ');
                    else
                        visible.append(byte);
                }
                column = next;
            }
        }
        QString shown = platform::fromCp1250(visible);
        for (QChar &c : shown)
            c = shownChar(c);
        const int y = row * lineHeight_;
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(textMargin, y + ascent, shown);

        // The selection in this line, its break counting as one column.
        if (selFrom < selTo && selFrom <= line.end && selTo > line.begin) {
            const qint64 from = columnOf(line, std::max(selFrom, line.begin));
            const qint64 to = columnOf(line, std::min(selTo, line.end)) + (selTo > line.end ? 1 : 0);
            const qint64 shownFrom = std::max(from, left), shownTo = std::min(to, right);
            if (shownTo > shownFrom) {
                const QRect band(textMargin + int((shownFrom - left) * charWidth_), y,
                                 int((shownTo - shownFrom) * charWidth_), lineHeight_);
                painter.fillRect(band, colours.color(QPalette::Highlight));
                painter.save();
                painter.setClipRect(band);
                painter.setPen(colours.color(QPalette::HighlightedText));
                painter.drawText(textMargin, y + ascent, shown);
                painter.restore();
            }
        }
    }
}

void LargeTextView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void LargeTextView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        measureFont();
}

void LargeTextView::measureFont()
{
    const QFontMetrics metrics(font());
    lineHeight_ = std::max(1, metrics.height());
    charWidth_ = std::max(1, metrics.horizontalAdvance(u'M'));
    updateScrollBars();
}

qint64 LargeTextView::offsetAt(QPoint point) const
{
    if (lineCount_ == 0)
        return 0;
    const qint64 row = topLine() + (point.y() < 0 ? -1 : point.y() / lineHeight_);
    if (row < 0)
        return 0;
    if (row >= lineCount_)
        return bytes_.size();
    const Line line = lineAt(row);
    // The character boundary nearest to the point; inside a tab, its nearer side.
    const qint64 wanted = leftColumn() + std::max(0, point.x() - textMargin + charWidth_ / 2) / charWidth_;
    qint64 column = 0;
    qint64 p = line.begin;
    for (; p < line.end && column < wanted; ++p) {
        const qint64 next = bytes_[p] == '\t' ? nextTabStop(column) : column + 1;
        if (next > wanted && wanted - column < next - wanted)
            break;
        column = next;
    }
    return p;
}

void LargeTextView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    cursor_ = offsetAt(event->position().toPoint());
    if (!(event->modifiers() & Qt::ShiftModifier))
        anchor_ = cursor_;
    viewport()->update();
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
    cursor_ = offsetAt(at);
    viewport()->update();
}

void LargeTextView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || lineCount_ == 0)
        return;
    const qint64 row = topLine() + event->position().toPoint().y() / lineHeight_;
    if (row >= lineCount_)
        return;
    const Line line = lineAt(row);
    anchor_ = line.begin;
    cursor_ = line.end;
    viewport()->update();
}

void LargeTextView::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::SelectAll)
        return selectAll();
    if (event == QKeySequence::Copy)
        return copy();
    QScrollBar *vertical = verticalScrollBar();
    QScrollBar *horizontal = horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up: vertical->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_PageUp: vertical->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: vertical->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Left: horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Right: horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_Home:
        (event->modifiers() & Qt::ControlModifier ? vertical : horizontal)
            ->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_End:
        (event->modifiers() & Qt::ControlModifier ? vertical : horizontal)
            ->triggerAction(QAbstractSlider::SliderToMaximum);
        break;
    default: QAbstractScrollArea::keyPressEvent(event);
    }
}

void LargeTextView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *copyItem = menu.addAction(QStringLiteral("Kopírovat"), this, &LargeTextView::copy);
    copyItem->setEnabled(hasSelection());
    menu.addAction(QStringLiteral("Vybrat vše"), this, &LargeTextView::selectAll);
    menu.exec(event->globalPos());
}

} // namespace filetools
