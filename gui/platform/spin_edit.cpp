/*
 * An integer field whose text is the only store of its value: value() parses it at each call, and
 * setValue() writes a bounded number back. Typing is filtered by character alone, so the bounds
 * are applied on reading, stepping and leaving the field.
 */
#include "platform/spin_edit.h"

#include "platform/number_text.h"

#include <QLineEdit>
#include <QLocale>
#include <algorithm>

namespace platform {

SpinEdit::SpinEdit(QWidget *parent) : QAbstractSpinBox(parent)
{
    setValue(0);
}

int SpinEdit::maxLength() const
{
    return lineEdit()->maxLength();
}

void SpinEdit::setMaxLength(int length)
{
    lineEdit()->setMaxLength(length);
}

int SpinEdit::bounded(long long value) const
{
    // The lower bound is applied last, so minValue_ wins if the two bounds ever cross.
    return static_cast<int>(std::max<long long>(minValue_, std::min<long long>(value, maxValue_)));
}

int SpinEdit::value() const
{
    if (const auto typed = tryTextToInteger(text()))
        return bounded(*typed);
    return minValue_;
}

void SpinEdit::setValue(int value)
{
    setText(QString::number(bounded(value)));
}

void SpinEdit::setText(const QString &text)
{
    lineEdit()->setText(text);
}

void SpinEdit::stepBy(int steps)
{
    // The sum is made in long long so that it cannot overflow an int. With bounds 0 to 100, ten
    // steps up from 95 give 105, shown as 100.
    setValue(bounded(static_cast<long long>(value()) + steps));
}

QValidator::State SpinEdit::validate(QString &input, int &) const
{
    const QString separator = QLocale().decimalPoint();
    // Order and number of signs are not checked: "+-" passes and then reads as minValue_.
    for (const QChar c : input) {
        const bool allowed =
            (c.unicode() >= u'0' && c.unicode() <= u'9') || c == u'+' || c == u'-' || separator.contains(c);
        if (!allowed)
            return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    const int current = value();
    StepEnabled enabled = StepNone;
    if (current < maxValue_)
        enabled |= StepUpEnabled;
    if (current > minValue_)
        enabled |= StepDownEnabled;
    return enabled;
}

void SpinEdit::focusOutEvent(QFocusEvent *event)
{
    // Only an integer outside the bounds is rewritten; other text stays as
    // typed and still reads as minValue.
    if (const auto typed = tryTextToInteger(text()); typed && bounded(*typed) != *typed)
        setValue(*typed);
    QAbstractSpinBox::focusOutEvent(event);
}

} // namespace platform
