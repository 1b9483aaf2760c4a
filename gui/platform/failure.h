// Failures raised by the platform layer and the pages.
//
// A failure ends the handler it was raised in. Handlers that expect a
// particular kind around a file operation catch it and turn it into an error
// report (headline, CR, "(kind; text)"); anything else falls through to the
// default error box of the handler wrapper (handler.h), which shows text().
#pragma once

#include <QString>
#include <exception>
#include <string>

namespace platform {

class Failure : public std::exception {
public:
    Failure(QString kind, QString text);
    const QString &kind() const { return kind_; }
    const QString &text() const { return text_; }
    const char *what() const noexcept override { return utf8_.c_str(); }

private:
    QString kind_;
    QString text_;
    std::string utf8_;
};

// Text that does not convert to a number.
class ConversionError : public Failure {
public:
    explicit ConversionError(QString text) : Failure(QStringLiteral("ConversionError"), std::move(text)) {}
};

// A picture or text file that cannot be opened for loading.
class EFOpenError : public Failure {
public:
    explicit EFOpenError(QString text) : Failure(QStringLiteral("EFOpenError"), std::move(text)) {}
    // "Cannot open file "<path>". <system description>" for the errno value.
    static EFOpenError forPath(const QString &path, int errnoValue);
};

// Record and line file input/output; code() is the run-time library's code.
class EInOutError : public Failure {
public:
    explicit EInOutError(int code);
    int code() const { return code_; }
    static QString textForCode(int code);

private:
    int code_;
};

// A picture whose extension is no known kind, or whose content is damaged.
class PictureError : public Failure {
public:
    explicit PictureError(QString text) : Failure(QStringLiteral("PictureError"), std::move(text)) {}
};

// The settings file could not be written.
class SettingsWriteError : public Failure {
public:
    explicit SettingsWriteError(const QString &path);
};

// An index outside a list.
class ListIndexError : public Failure {
public:
    explicit ListIndexError(int index);
};

// The system's description of an errno value, trailing full stops and blanks removed.
QString systemErrorDescription(int errnoValue);

// The text of the default error box: a full stop is added when the last
// character sorts after ".".
QString defaultErrorBoxText(const QString &text);

// The error report of a caught file failure: headline, CR, "(kind; text)".
QString errorReportText(const QString &headline, const Failure &failure);

} // namespace platform
