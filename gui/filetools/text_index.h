// The lines of a text in Windows-1250 bytes, for a view of a file of any
// size: one pass finds the line count, the widest line and every 64th line
// start; any other line is found from the nearest kept one. A line ends at
// LF, CR LF or a lone CR; tabs stop every 8 columns.
//
// Offsets are bytes. The readable text, what assistive technology is given,
// has its own character offsets: every line break is one "\n" there, and
// control bytes read as the control pictures the view shows.
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace filetools {

class TextIndex {
public:
    struct Line {
        qint64 begin = 0; // first byte
        qint64 end = 0;   // the byte after its last, where its break starts
        qint64 next = 0;  // the first byte of the next line
        bool operator==(const Line &) const = default;
    };
    static constexpr int tabWidth = 8;

    void setBytes(QByteArray bytes);
    const QByteArray &bytes() const { return bytes_; }
    qint64 size() const { return bytes_.size(); }
    qint64 lineCount() const { return lineCount_; }
    qint64 widest() const { return widest_; } // in columns, tabs expanded

    // Valid for 0 <= index < lineCount().
    Line lineAt(qint64 index) const;
    Line lineAfter(const Line &line) const { return lineFrom(line.next); }
    // The line that holds a byte (its break included); the end of the text
    // belongs to the last line. Needs a line.
    qint64 lineOf(qint64 offset) const;

    qint64 columnOf(const Line &line, qint64 offset) const;
    // The character boundary nearest to a column; inside a tab, its nearer side.
    qint64 offsetAtColumn(const Line &line, qint64 column) const;

    QString decoded(qint64 begin, qint64 end) const;
    QString lineText(qint64 index) const { return index < 0 || index >= lineCount_ ? QString() : text(lineAt(index)); }
    QString text(const Line &line) const { return decoded(line.begin, line.end); }
    // What the screen shows of a line from column `left` on, at most
    // `columns` wide: tabs as blanks to the next stop, control bytes as their pictures.
    QString shown(const Line &line, qint64 left, qint64 columns) const;

    // The readable text.
    qint64 characterCount() const { return bytes_.size() - crLfCount_; }
    qint64 characterOf(qint64 offset) const;
    qint64 offsetOf(qint64 character) const;
    QString readable(qint64 fromCharacter, qint64 toCharacter) const;
    // The first character of the line that holds a character, and of the one after it.
    std::pair<qint64, qint64> readableLine(qint64 character) const;

private:
    struct Kept {
        qint64 begin;     // the line's first byte
        qint64 character; // and its first character in the readable text
    };
    static constexpr int keptEvery = 64;
    Line lineFrom(qint64 begin) const;
    // The kept line at or before a byte or a character, walked on to the line holding it.
    struct Found {
        qint64 index;
        Line line;
        qint64 character; // of line.begin
    };
    Found findByte(qint64 offset) const;
    Found findCharacter(qint64 character) const;
    Found fromKept(std::size_t kept) const;
    void stepOn(Found &found) const;
    bool hasTab(const Line &line) const;

    QByteArray bytes_;
    std::vector<Kept> kept_;
    qint64 lineCount_ = 0;
    qint64 widest_ = 0;
    qint64 crLfCount_ = 0;
};

// What the screen shows for a decoded character that has no picture of its own.
QChar shownChar(QChar c);

} // namespace filetools
