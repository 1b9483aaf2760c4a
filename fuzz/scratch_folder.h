// A folder of this fuzzing process's own for the file-based targets, on a
// memory file system where there is one, emptied and removed at exit.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <unistd.h>

inline QString scratchFolder()
{
    // Never destroyed: the clean-up at exit still needs it.
    static const QString *folder = [] {
        char name[] = "/dev/shm/tirvalona-fuzz-XXXXXX";
        char fallback[] = "/tmp/tirvalona-fuzz-XXXXXX";
        const char *made = ::access("/dev/shm", W_OK) == 0 ? ::mkdtemp(name) : nullptr;
        if (!made)
            made = ::mkdtemp(fallback);
        if (!made)
            std::abort();
        auto *path = new QString(QFile::decodeName(made));
        std::atexit([] { QDir(scratchFolder()).removeRecursively(); });
        return path;
    }();
    return *folder;
}

// Replaces the file's content by exactly these bytes.
inline void putBytes(const QString &path, const char *data, std::size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data, qint64(size)) != qint64(size))
        std::abort();
}

inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

// The number of entries in the scratch folder, hidden ones too.
inline qsizetype entriesInScratch()
{
    return QDir(scratchFolder())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .size();
}
