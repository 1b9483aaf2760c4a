/*
 * Times one click and opens a modal progress window once the click has outlasted its delay. The
 * clock starts in the constructor; setStage merely remembers its texts until a call of proceed
 * finds the delay over and has show build the window, which runs setStage again to fill the label.
 * Cancelling is noticed in proceed alone, so a stage has to keep calling it and stop at false.
 */
#include "filetools/run_progress.h"

#include "platform/services.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>

#include <algorithm>

namespace filetools {

namespace {

// Often enough to paint smoothly, seldom enough to cost nothing.
constexpr int eventsEveryMs = 25;

} // namespace

RunProgress::RunProgress(QWidget *owner, int delayMs) : owner_(owner), delayMs_(delayMs)
{
    clock_.start();
}

RunProgress::~RunProgress() = default;

void RunProgress::setStage(const QString &file, const QString &stage)
{
    file_ = file;
    stage_ = stage;
    if (dialog_) {
        dialog_->setLabelText(QStringLiteral("%1\n%2").arg(QFileInfo(file_).fileName(), stage_));
        dialog_->setValue(0);
        // The new stage is painted at once, however short the last one was.
        QCoreApplication::processEvents();
        sinceEvents_.restart();
    }
}

void RunProgress::show()
{
    dialog_ = std::make_unique<QProgressDialog>(owner_ ? owner_->window() : nullptr);
    dialog_->setObjectName(QStringLiteral("RunProgress"));
    dialog_->setWindowTitle(platform::applicationTitle);
    dialog_->setCancelButtonText(QStringLiteral("Storno"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    // A stage that reaches 100 would otherwise reset and hide the window while later stages still
    // run.
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(0);
    dialog_->setMinimumWidth(360);
    dialog_->setRange(0, 100);
    dialog_->show();
    sinceEvents_.start();
    setStage(file_, stage_);
}

bool RunProgress::proceed(qint64 done, qint64 total)
{
    if (cancelled_)
        return false;
    if (!dialog_) {
        if (clock_.elapsed() < delayMs_)
            return true;
        show();
    }
    // 50 of 200 bytes gives 25; the cap holds the bar at 100 if more is read than the total
    // announced.
    if (total > 0)
        dialog_->setValue(int(std::min<qint64>(100, done * 100 / total)));
    else
        dialog_->setRange(0, 0); // a pipe or device: no end to show
    if (sinceEvents_.elapsed() >= eventsEveryMs) {
        QCoreApplication::processEvents();
        sinceEvents_.restart();
    }
    cancelled_ = dialog_->wasCanceled();
    return !cancelled_;
}

} // namespace filetools
