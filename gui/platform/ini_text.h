// The bytes of a settings file read and edited by the Windows profile-file
// rules, with no file behind them (platform/ini_file.h does the file's I/O).
//
// Reading: section and key names match without regard to ASCII letter case and
// with surrounding blanks ignored; a value loses its surrounding blanks and tabs
// and one pair of matching outer quotes, and is cut to 2047 bytes; the first
// matching key wins, sections of the same name counting as one, in file order.
// Lines may end in CR LF, LF or CR; blank lines, ";" comments and lines without
// "=" are no keys.
//
// Editing keeps every byte it does not change: a key that exists is replaced on
// its line, a new key goes after the last key of the first section of its
// name, a new section at the end; lines it writes end in CR LF.
//
// The index is made in one pass over the bytes, which finds the section
// headers (IniSections): the sections by the hash of their name. The keys of a
// section are listed with a hash of each name when the section is first looked
// up. No name or value is copied out of the text, so a file of many sections
// costs little beyond its bytes, and a look-up reads only the sections of its
// name.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

// Where the section headers of a text stand, found in one pass over its bytes
// given in pieces of any size, in order (a file read piece by piece), with
// the hash of each section's name, which ignores ASCII letter case. Names are
// not kept: a look-up gets every section whose name hashes alike, and the text
// of those sections tells which of them bear the name (IniText does).
class IniSections {
public:
    // Positions are 32-bit: a longer text is not indexed.
    static constexpr qsizetype maxSize = 0xFFFFFFFF;

    // Room for a text of about this size, so that the list is not copied as it grows.
    explicit IniSections(qsizetype expectedSize = 0);

    // The next bytes of the text.
    void add(const char *bytes, qsizetype size);
    // After the last piece.
    void finish();

    std::size_t count() const { return headers_.size(); }
    // Where the section's "[" stands.
    qsizetype header(std::size_t section) const { return headers_[section]; }
    // Where the next section's "[" stands, or the end of the text.
    qsizetype end(std::size_t section) const;
    // The sections whose name hashes as this one does, in file order: every
    // section of this name is among them.
    std::vector<std::size_t> alike(QByteArrayView name) const;

private:
    void addLines(const char *bytes, qsizetype size, qsizetype offset);
    // A look-up compares the hashes of all sections, a few microseconds for
    // a hundred thousand: less than building a table at every start would cost.
    std::vector<std::uint32_t> hashes_;
    std::vector<std::uint32_t> headers_;
    qsizetype size_ = 0;
    // The start of a line that the last piece did not end, and where it stands.
    QByteArray partLine_;
    qsizetype partLineAt_ = 0;
};

class IniText {
public:
    static constexpr qsizetype maxSize = IniSections::maxSize;

    explicit IniText(QByteArray text = {});

    const QByteArray &bytes() const { return text_; }

    // The value of the key as a reader gets it; nullopt when the section or
    // the key is missing.
    std::optional<QByteArray> value(QByteArrayView section, QByteArrayView key) const;

    // The whole text with the key set to the value. Names and value must hold
    // no line break: it would split the entry.
    QByteArray withValue(QByteArrayView section, QByteArrayView key, QByteArrayView value) const;

private:
    struct Key {
        std::uint32_t begin; // where its line begins, after any blanks
        std::uint32_t hash;
    };
    struct Found {
        std::optional<std::uint32_t> key;   // where the first matching key's line begins
        std::optional<std::size_t> section; // the first section of the name
    };

    Found find(QByteArrayView section, QByteArrayView key) const;
    QByteArrayView sectionName(std::size_t section) const;
    const std::vector<Key> &keysOf(std::size_t section) const;
    qsizetype bodyBegin(std::size_t section) const;
    qsizetype bodyEnd(std::size_t section) const;
    qsizetype sectionEnd(std::size_t section) const;

    QByteArray text_;
    IniSections sections_;
    // A section's keys are listed when it is first looked up: an IniText is
    // for one thread.
    mutable std::unordered_map<std::size_t, std::vector<Key>> keys_; // by section
};

// A value as a boolean: an integer other than 0 (decimal within 32 bits, or up
// to 32 bits of hexadecimal after "$" or "0x", either with a sign) is true, 0
// is false, anything else nullopt.
std::optional<bool> profileBool(QByteArrayView value);

} // namespace platform
