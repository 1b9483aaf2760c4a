// The About box: a fixed picture with the program's name, version and credits
// in a small memo; its only way out is the "Zavřít" button.
#pragma once

#include "platform/secondary_window.h"

#include <memory>

class QLabel;
class QPushButton;
class QTextEdit;

namespace platform {
class Services;
}
namespace Ui {
class TForm2;
}

namespace shell {

class TForm2 : public platform::SecondaryWindow {
    Q_OBJECT
public:
    explicit TForm2(platform::Services &services, QWidget *parent = nullptr);
    ~TForm2() override;

    // The memo's text: an empty line, the title with the version, an empty
    // line and two credit lines. The memo is emptied first so that every
    // opening shows the same five lines; the memo has no scroll bars.
    void addAboutLines(const QString &versionText);
    // Oprogramu1Click's steps: the lines with the main window's version text,
    // then show.
    void showAbout(const QString &versionText);

    // Bound to BitBtn1 ("Zavřít"): hides the box.
    void Image2Click(); // "Zavřít"

    QLabel *dnb() const;
    QTextEdit *Memo1() const;
    QPushButton *BitBtn1() const;

private:
    void makeControls() override;
    Ui::TForm2 &ui() const;

    platform::Services &services_;
    std::unique_ptr<Ui::TForm2> ui_;
};

} // namespace shell
