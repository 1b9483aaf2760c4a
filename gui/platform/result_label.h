// A label that shows a computed result beside its caption ("Součet:" 17).
//
// A sighted user reads the caption and the value side by side; assistive
// technology meets the result as one node: its name is the caption (the
// label's accessible name), its description and its text are the value shown,
// and every change of the value is announced. The pages write results only
// through setResult() and clearResult().
#pragma once

#include <QLabel>

namespace platform {

class ResultLabel : public QLabel {
    Q_OBJECT
public:
    explicit ResultLabel(QWidget *parent = nullptr);

    // Shows the value and tells assistive technology that it changed.
    void setResult(const QString &value);
    void clearResult() { setResult(QString()); }
};

} // namespace platform
