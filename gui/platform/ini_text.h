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
// headers: the sections by name, in a hash table. The keys of a section are
// listed with a hash of each name when the section is first looked up. No name
// or value is copied out of the text, so a file of many sections costs little
// beyond its bytes, and a look-up reads only the sections of its name.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

class IniText {
public:
    // Positions in the index are 32-bit: a longer text is not indexed.
    static constexpr qsizetype maxSize = 0xFFFFFFFF;

    explicit IniText(QByteArray text = {});
    // A text whose bytes another object holds (QByteArray::fromRawData),
    // kept alive with it.
    IniText(QByteArray text, std::shared_ptr<const void> storage);

    const QByteArray &bytes() const { return text_; }

    // The value of the key as a reader gets it; nullopt when the section or
    // the key is missing.
    std::optional<QByteArray> value(QByteArrayView section, QByteArrayView key) const;

    // The whole text with the key set to the value. Names and value must hold
    // no line break: it would split the entry.
    QByteArray withValue(QByteArrayView section, QByteArrayView key, QByteArrayView value) const;

private:
    struct Section {
        std::uint32_t hash;
        std::uint32_t header; // where its "[" stands
        std::int32_t next;    // the next section of the same name, or -1
    };
    struct Key {
        std::uint32_t begin; // where its line begins, after any blanks
        std::uint32_t hash;
    };
    struct Found {
        std::optional<std::uint32_t> key; // where the first matching key's line begins
        std::optional<std::int32_t> section;
    };

    void index();
    void indexSectionNames();
    Found find(QByteArrayView section, QByteArrayView key) const;
    std::optional<std::int32_t> findSection(QByteArrayView name) const;
    QByteArrayView sectionName(const Section &section) const;
    const std::vector<Key> &keysOf(std::size_t section) const;
    qsizetype bodyBegin(std::size_t section) const;
    qsizetype bodyEnd(std::size_t section) const;
    qsizetype sectionEnd(std::size_t section) const;

    std::shared_ptr<const void> storage_;
    QByteArray text_;
    // A section's keys are listed when it is first looked up: an IniText is
    // for one thread.
    std::vector<Section> sections_;
    mutable std::unordered_map<std::size_t, std::vector<Key>> keys_; // by section
    // Open addressing: the first section of each name with its hash, or -1.
    struct Slot {
        std::uint32_t hash;
        std::int32_t section;
    };
    std::vector<Slot> slots_;
};

// A value as a boolean: an integer other than 0 (decimal within 32 bits, or up
// to 32 bits of hexadecimal after "$" or "0x", either with a sign) is true, 0
// is false, anything else nullopt.
std::optional<bool> profileBool(QByteArrayView value);

} // namespace platform
