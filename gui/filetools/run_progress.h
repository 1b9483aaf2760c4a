#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace filetools {

// The progress of one click. A click that has run for longer than `delayMs`
// shows a modal window with the file, the stage and the percentage, and from
// then on lets the program paint between blocks; its cancel button (or its
// close box) stops the click. Shorter clicks never show it and never let
// other events in, so nothing else can happen in the middle of a stage.
class RunProgress {
public:
    RunProgress(QWidget *owner, int delayMs);
    ~RunProgress();
    RunProgress(const RunProgress &) = delete;
    RunProgress &operator=(const RunProgress &) = delete;

    void setStage(const QString &file, const QString &stage);
    // How far the stage has got (total -1: unknown); false once cancelled.
    bool proceed(qint64 done, qint64 total);
    bool cancelled() const { return cancelled_; }

private:
    void show();

    QWidget *owner_;
    int delayMs_;
    QElapsedTimer clock_, sinceEvents_;
    std::unique_ptr<QProgressDialog> dialog_;
    QString file_, stage_;
    bool cancelled_ = false;
};

} // namespace filetools
