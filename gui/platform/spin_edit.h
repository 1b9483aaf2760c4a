// The spin field: an integer entry with up and down arrows and bounds.
//
// Unlike QSpinBox it keeps whatever the user typed from digits, signs and the
// decimal separator; text that is not an integer reads as minValue, and an
// integer outside the bounds moves to the nearest bound when the field loses
// the focus (before a clicked button acts). value() is therefore always an
// integer within the bounds.
#pragma once

#include <QAbstractSpinBox>

namespace platform {

class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(int value READ value WRITE setValue USER true)

public:
    explicit SpinEdit(QWidget *parent = nullptr);

    int minValue() const { return minValue_; }
    void setMinValue(int value) { minValue_ = value; }
    int maxValue() const { return maxValue_; }
    void setMaxValue(int value) { maxValue_ = value; }
    int maxLength() const;
    void setMaxLength(int length);

    // The typed integer moved into the bounds; minValue for any other text.
    int value() const;
    // Shows value moved into the bounds.
    void setValue(int value);
    // Replaces the text as if typed, without checking it.
    void setText(const QString &text);

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &) const override {}

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int bounded(long long value) const;

    int minValue_ = 0;
    int maxValue_ = 100;
};

} // namespace platform
