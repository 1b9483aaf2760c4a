/*
 * Indexes a byte text by line and translates between byte offsets, screen columns and readable
 * characters. setBytes makes the one full pass and must run again for any new text, since the kept
 * starts and the counts describe the bytes held. Lookups go by binary search to a kept line and
 * then walk at most 63 lines on through lineFrom, which finds the breaks anew. The two offset
 * systems differ by one for each CR LF passed; within a line one byte is one character.
 */
#include "filetools/text_index.h"

#include "platform/cp1250.h"

#include <algorithm>
#include <cstring>

namespace filetools {

namespace {

// Moves on even from a stop: column 3 goes to 8, column 8 to 16.
qint64 nextTabStop(qint64 column)
{
    return (column / TextIndex::tabWidth + 1) * TextIndex::tabWidth;
}

} // namespace

// A tab counts as a control byte here and becomes U+2409, so callers that want blanks or a real
// tab deal with it before calling.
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

// One pass over the text: the line count, every 64th line start, the widest
// line in columns and the CR LF pairs (one character each in the readable text).
void TextIndex::setBytes(QByteArray bytes)
{
    bytes_ = std::move(bytes);
    kept_.clear();
    lineCount_ = widest_ = crLfCount_ = 0;
    const char *data = bytes_.constData();
    const qint64 size = bytes_.size();
    qint64 p = 0;
    while (p < size) {
        // Each CR LF passed so far took two bytes but one character: in "a\r\nb" the second line
        // starts at byte 3 and character 2.
        if (lineCount_ % keptEvery == 0)
            kept_.push_back({p, p - crLfCount_});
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
        // A last line without a break ends here. A text that ends in a break leaves by the loop
        // condition instead, so "a\n" is one line with no empty one after it, and an empty text
        // has none.
        if (i >= size)
            break;
        const bool crLf = data[i] == '\r' && i + 1 < size && data[i + 1] == '\n';
        crLfCount_ += crLf;
        p = i + (crLf ? 2 : 1);
    }
}

TextIndex::Line TextIndex::lineFrom(qint64 begin) const
{
    const char *data = bytes_.constData();
    const qint64 size = bytes_.size();
    const auto *lf = static_cast<const char *>(std::memchr(data + begin, '\n', std::size_t(size - begin)));
    const qint64 lfAt = lf ? lf - data : size;
    // Searched only up to the LF, so a CR found here comes first and ends the line; the byte after
    // it decides between CR LF and a lone CR.
    const auto *cr = static_cast<const char *>(std::memchr(data + begin, '\r', std::size_t(lfAt - begin)));
    if (cr) {
        const qint64 crAt = cr - data;
        return {begin, crAt, crAt + 1 < size && data[crAt + 1] == '\n' ? crAt + 2 : crAt + 1};
    }
    return {begin, lfAt, lf ? lfAt + 1 : size};
}

TextIndex::Line TextIndex::lineAt(qint64 index) const
{
    Line line = lineFrom(kept_[std::size_t(index / keptEvery)].begin);
    for (qint64 i = index % keptEvery; i > 0; --i)
        line = lineAfter(line);
    return line;
}

TextIndex::Found TextIndex::fromKept(std::size_t kept) const
{
    return {qint64(kept) * keptEvery, lineFrom(kept_[kept].begin), kept_[kept].character};
}

// Needs a following line. The character count is advanced first, because `line` refers to
// found.line and changes with the assignment below.
void TextIndex::stepOn(Found &found) const
{
    const Line &line = found.line;
    found.character += line.end - line.begin + (line.next > line.end ? 1 : 0);
    found.line = lineAfter(line);
    ++found.index;
}

TextIndex::Found TextIndex::findByte(qint64 offset) const
{
    // The first kept start beyond the offset; the entry before it is the last one at or before.
    // The clamp to 0 serves negative offsets, and the line bound below keeps an offset at the end
    // of the text on the last line.
    const auto after = std::upper_bound(kept_.begin(), kept_.end(), offset,
                                        [](qint64 wanted, const Kept &kept) { return wanted < kept.begin; });
    Found found = fromKept(std::size_t(std::max<std::ptrdiff_t>(0, after - kept_.begin() - 1)));
    while (offset >= found.line.next && found.index + 1 < lineCount_)
        stepOn(found);
    return found;
}

TextIndex::Found TextIndex::findCharacter(qint64 character) const
{
    const auto after = std::upper_bound(kept_.begin(), kept_.end(), character,
                                        [](qint64 wanted, const Kept &kept) { return wanted < kept.character; });
    Found found = fromKept(std::size_t(std::max<std::ptrdiff_t>(0, after - kept_.begin() - 1)));
    // The first character after the line, with its break counted as one however many bytes it has.
    auto nextStarts = [](const Found &at) {
        return at.character + at.line.end - at.line.begin + (at.line.next > at.line.end ? 1 : 0);
    };
    while (character >= nextStarts(found) && found.index + 1 < lineCount_)
        stepOn(found);
    return found;
}

qint64 TextIndex::lineOf(qint64 offset) const
{
    return findByte(offset).index;
}

bool TextIndex::hasTab(const Line &line) const
{
    return std::memchr(bytes_.constData() + line.begin, '\t', std::size_t(line.end - line.begin));
}

qint64 TextIndex::columnOf(const Line &line, qint64 offset) const
{
    // Without tabs columns and bytes run alike, which spares the walk.
    if (!hasTab(line))
        return offset - line.begin;
    qint64 column = 0;
    for (qint64 p = line.begin; p < offset; ++p)
        column = bytes_[p] == '\t' ? nextTabStop(column) : column + 1;
    return column;
}

qint64 TextIndex::offsetAtColumn(const Line &line, qint64 wanted) const
{
    qint64 column = 0;
    qint64 p = line.begin;
    for (; p < line.end && column < wanted; ++p) {
        const qint64 next = bytes_[p] == '\t' ? nextTabStop(column) : column + 1;
        // For a tab from column 0 to 8, column 3 stays before it and column 4, the exact middle,
        // goes after it. A column beyond the text gives line.end.
        if (next > wanted && wanted - column < next - wanted)
            break;
        column = next;
    }
    return p;
}

QString TextIndex::decoded(qint64 begin, qint64 end) const
{
    return platform::fromCp1250(QByteArrayView(bytes_.constData() + begin, end - begin));
}

QString TextIndex::shown(const Line &line, qint64 left, qint64 columns) const
{
    const char *data = bytes_.constData();
    const qint64 right = left + columns;
    QByteArray visible;
    if (!hasTab(line)) {
        // A line that ends left of the view gives an empty piece.
        const qint64 p = std::min(line.begin + left, line.end);
        visible = QByteArray(data + p, std::min(line.end, p + columns) - p);
    } else {
        qint64 column = 0;
        for (qint64 p = line.begin; p < line.end && column < right; ++p) {
            const char byte = data[p];
            const qint64 next = byte == '\t' ? nextTabStop(column) : column + 1;
            if (next > left) {
                // A tab cut by the view's edge gives only its visible blanks: from column 0 to 8
                // with left at 3 it adds 5.
                if (byte == '\t')
                    visible.append(std::min(next, right) - std::max(column, left), ' ');
                else
                    visible.append(byte);
            }
            column = next;
        }
    }
    QString text = platform::fromCp1250(visible);
    for (QChar &c : text)
        c = shownChar(c);
    return text;
}

qint64 TextIndex::characterOf(qint64 offset) const
{
    if (lineCount_ == 0)
        return 0;
    const Found found = findByte(offset);
    const Line &line = found.line;
    if (offset <= line.end)
        return found.character + offset - line.begin;
    // Inside a CR LF the offset is on the break; past the break, after it.
    return found.character + line.end - line.begin + (offset < line.next ? 0 : 1);
}

qint64 TextIndex::offsetOf(qint64 character) const
{
    if (lineCount_ == 0)
        return 0;
    const Found found = findCharacter(character);
    const qint64 within = character - found.character;
    // The break's own character maps to line.end, its first byte. Anything further is past the
    // last line's break and gives the end of the text.
    return within <= found.line.end - found.line.begin ? found.line.begin + within : found.line.next;
}

QString TextIndex::readable(qint64 from, qint64 to) const
{
    from = std::max<qint64>(from, 0);
    to = std::min(to, characterCount());
    QString text;
    if (from >= to)
        return text;
    // The range is not empty here, so there is at least one line, as findCharacter needs.
    Found at = findCharacter(from);
    for (;;) {
        const Line &line = at.line;
        const qint64 length = line.end - line.begin;
        const qint64 first = std::max(from, at.character) - at.character;
        const qint64 last = std::min(to, at.character + length) - at.character;
        if (last > first) {
            QString part = decoded(line.begin + first, line.begin + last);
            for (QChar &c : part)
                c = c == u'\t' ? c : shownChar(c);
            text += part;
        }
        // The break is added only when the range reaches past the line's last character: of
        // "a\r\nb", 0 to 1 gives "a" and 0 to 2 gives "a\n".
        if (line.next > line.end && to > at.character + length)
            text += u'\n';
        if (to <= at.character + length + 1 || at.index + 1 >= lineCount_)
            return text;
        stepOn(at);
    }
}

// The end is exclusive and takes in the break: for "a\r\nb" characters 0 and 1 both give 0 and 2.
std::pair<qint64, qint64> TextIndex::readableLine(qint64 character) const
{
    if (lineCount_ == 0)
        return {0, 0};
    const Found found = findCharacter(character);
    const Line &line = found.line;
    return {found.character, found.character + line.end - line.begin + (line.next > line.end ? 1 : 0)};
}

} // namespace filetools
