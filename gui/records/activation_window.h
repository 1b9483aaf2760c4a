#pragma once

#include "platform/secondary_window.h"

#include <QMetaObject>

class QWindow;

namespace platform {
class Services;
}

namespace records {

// A secondary window with activation handlers: FormCreate runs each time it
// takes the focus from another window of the program, its showing included,
// and FormDeactivate each time another window of the program takes the focus
// from it, its hiding included. The boxes and dialogs it brings up, menus and
// other programs do not count: coming back from them is no new activation.
// Both handlers run through the handler wrapper.
class ActivationWindow : public platform::SecondaryWindow {
    Q_OBJECT
public:
    ActivationWindow(platform::Services &services, const QString &caption, QSize clientSize);
    ~ActivationWindow() override;

    // Shows, raises and activates the window; the activation handler runs at
    // once, not when the desktop gets round to it, so a caller's next step
    // sees its effect.
    void showWindow();

    virtual void FormCreate() = 0;
    virtual void FormDeactivate() {}

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void focusMoved(QWindow *focus);
    void takeFocus();
    void loseFocus();

    platform::Services &services_;
    bool active_ = false;
    QMetaObject::Connection focusWatch_;
};

} // namespace records
