// A secondary window: made once at start, hidden; fixed client size, dialog
// frame, stays on top of the program's windows, modeless. The first show
// centres it on the screen, later shows keep the last place; the close box
// only hides it.
#pragma once

#include <QWidget>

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

signals:
    // Emitted when the window passes from hidden to visible.
    void shownFromHidden();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TitleButtons titleButtons_ = CloseBox;
    bool placed_ = false;
};

} // namespace platform
