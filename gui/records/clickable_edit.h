#pragma once

#include <QLineEdit>

namespace records {

// A text field that also reports a click into it: the file fields of the
// record pages open their file dialog on a click and can still be typed into.
class ClickableEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace records
