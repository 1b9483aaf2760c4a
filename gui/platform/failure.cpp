/*
 * Each failure hands Failure a fixed kind and a finished text, which errorReportText() joins under
 * a headline and defaultErrorBoxText() punctuates.
 */
#include "platform/failure.h"

#include <cstring>

namespace platform {

// utf8_ is built from the member text_, as the parameter is already moved from; this needs text_
// declared before utf8_. what() can then return a pointer valid as long as the failure.
Failure::Failure(QString kind, QString text)
    : kind_(std::move(kind)), text_(std::move(text)), utf8_(text_.toStdString())
{
}

EFOpenError EFOpenError::forPath(const QString &path, int errnoValue)
{
    // Both values go into one arg() call, so a path that itself contains "%2" is not filled in a
    // second time.
    return EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, systemErrorDescription(errnoValue)));
}

EInOutError::EInOutError(int code) : Failure(QStringLiteral("EInOutError"), textForCode(code)), code_(code) {}

QString EInOutError::textForCode(int code)
{
    switch (code) {
    case 2: return QStringLiteral("File not found");
    case 3: return QStringLiteral("Invalid filename");
    case 4: return QStringLiteral("Too many open files");
    case 5: return QStringLiteral("File access denied");
    case 100: return QStringLiteral("Read beyond end of file");
    case 101: return QStringLiteral("Disk full");
    case 106: return QStringLiteral("Invalid numeric input");
    default: return QStringLiteral("I/O error %1").arg(code);
    }
}

SettingsWriteError::SettingsWriteError(const QString &path)
    : Failure(QStringLiteral("SettingsWriteError"), QStringLiteral("Unable to write to %1").arg(path))
{
}

ListIndexError::ListIndexError(int index)
    : Failure(QStringLiteral("ListIndexError"), QStringLiteral("List index out of bounds (%1)").arg(index))
{
}

QString systemErrorDescription(int errnoValue)
{
    char buffer[256];
    // GNU strerror_r returns the message, which may or may not live in buffer.
    const char *message = strerror_r(errnoValue, buffer, sizeof buffer);
    QString text = QString::fromLocal8Bit(message);
    while (!text.isEmpty() && (text.back() == u'.' || text.back().isSpace()))
        text.chop(1);
    return text;
}

QString defaultErrorBoxText(const QString &text)
{
    // The comparison is by character code: "Disk full" gains a stop, while "List index out of
    // bounds (5)" stays as it is, because ")" sorts before ".".
    if (!text.isEmpty() && text.back() > u'.')
        return text + u'.';
    return text;
}

QString errorReportText(const QString &headline, const Failure &failure)
{
    return headline + u'\r' + u'(' + failure.kind() + QStringLiteral("; ") + failure.text() + u')';
}

} // namespace platform
