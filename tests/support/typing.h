// Typing as a user does, and the locale the pages are made for.
#pragma once

#include <QLocale>
#include <QString>
#include <QTest>
#include <QWidget>

namespace testing_support {

// Like QTest::keyClicks, also for letters beyond ASCII.
inline void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Selects what the focused field holds and deletes it, then types the text.
inline void typeOver(QWidget *widget, const QString &text)
{
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_Delete);
    typeKeys(widget, text);
}

// The default locale for the scope's lifetime; the pages are made for a
// Czech one, where the decimal separator is a comma.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(saved_); }
    LocaleScope(const LocaleScope &) = delete;
    LocaleScope &operator=(const LocaleScope &) = delete;

private:
    QLocale saved_;
};

inline QLocale czech()
{
    return QLocale(QLocale::Czech, QLocale::Czechia);
}

} // namespace testing_support
