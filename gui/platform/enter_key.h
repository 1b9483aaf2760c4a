// Enter and Return click the push button that has the focus, as Space does.
// Qt leaves these keys to a dialog's default button, and the program's windows
// and pages are no dialogs, so without this a keyboard user could reach every
// button by Tab and click none with Enter. A button that takes the keys itself
// (a message box's or a file dialog's) is left to do so.
#pragma once

#include <QObject>

namespace platform {

class EnterClicksFocusedButton : public QObject {
public:
    // Watches every key the application delivers, from now on until destroyed.
    EnterClicksFocusedButton();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace platform
