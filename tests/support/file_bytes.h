// Whole files as bytes, in a fresh temporary folder per test, for tests that
// check what a file holds to the byte.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testing_support {

// "<missing>" when the file cannot be read, so that no file is taken for an empty one.
inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Everything in a folder, by name: hidden files, links and pipes too.
inline QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Removes the files, links and pipes in a folder (not its folders).
inline void emptyFolder(const QString &folder)
{
    for (const QString &entry : entriesOf(folder))
        QFile::remove(QDir(folder).filePath(entry));
}

class TempFolderTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

} // namespace testing_support
