// The Windows-1250 code page: the single-byte encoding of every text the
// program reads from or writes to its record and text files.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

// One byte per character; a character the code page cannot hold becomes "?".
QByteArray toCp1250(QStringView text);

// Every byte decodes to one character. The five bytes the code page leaves
// unassigned decode to the control characters of the same value, so that any
// byte string survives a decode and encode unchanged.
QString fromCp1250(QByteArrayView bytes);

} // namespace platform
