/*
 * Defers work to a widget's first show through an event filter that then removes itself, and shows
 * late-made children.
 */
#include "platform/first_show.h"

#include <QEvent>
#include <QWidget>

namespace platform {

namespace {

class FirstShow : public QObject {
public:
    FirstShow(QWidget &widget, std::function<void()> work) : QObject(&widget), work_(std::move(work))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            // Removed before the work runs, so a show event sent during it cannot start it again.
            watched->removeEventFilter(this);
            // A local outlives this filter, which dies with its parent should the work delete the
            // widget.
            const std::function<void()> work = std::move(work_);
            deleteLater();
            work();
        }
        return false;
    }

private:
    std::function<void()> work_;
};

} // namespace

void atFirstShow(QWidget &widget, std::function<void()> work)
{
    new FirstShow(widget, std::move(work));
}

void showMadeControls(QWidget &widget)
{
    if (!widget.isVisible())
        return;
    // Qt sets this attribute once show() or hide() is called on a control.
    for (QWidget *control : widget.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!control->isWindow() && !control->testAttribute(Qt::WA_WState_ExplicitShowHide))
            control->show();
}

} // namespace platform
