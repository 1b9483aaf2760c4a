// A secondary window: made once at start, hidden; fixed client size, dialog
// frame, stays on top of the program's windows, modeless. The first show
// centres it on the screen, later shows keep the last place; the close box
// only hides it. Its controls are made at its first show, not at every start
// (see withControls()).
#pragma once

#include <QWidget>

#include <memory>

namespace platform {

class SecondaryWindow : public QWidget {
    Q_OBJECT
public:
    enum TitleButtons { CloseBox, NoButtons };

    SecondaryWindow(const QString &caption, QSize clientSize, TitleButtons buttons = CloseBox,
                    QWidget *parent = nullptr);

    // Show: make visible and bring to the front (only the latter when visible).
    void showWindow();
    void hideWindow() { hide(); }

    // The window with its controls: makeControls() makes them once, as the
    // window is first shown, or here for a caller that needs them sooner.
    SecondaryWindow &withControls();

signals:
    // Emitted when the window passes from hidden to visible.
    void shownFromHidden();

protected:
    // Makes the window's controls and sets up what they show.
    virtual void makeControls() {}
    // The form makeControls() fills, made first where the window has not been shown yet.
    template <class Form> Form &made(const std::unique_ptr<Form> &form) const
    {
        const_cast<SecondaryWindow *>(this)->withControls();
        return *form;
    }
    void showEvent(QShowEvent *event) override;

private:
    bool controlsMade_ = false;
    TitleButtons titleButtons_ = CloseBox;
    bool placed_ = false;
};

} // namespace platform
