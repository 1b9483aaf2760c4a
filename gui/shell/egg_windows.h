// The second and third easter-egg windows. TForm5 is a counter game that
// starts over each time the window comes up from hidden; TForm12 is a picture
// with four buttons that each play one system sound.
#pragma once

#include "platform/secondary_window.h"
#include "platform/services.h"

#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class TForm5;
class TForm12;
} // namespace Ui

namespace shell {

class TForm5 : public platform::SecondaryWindow {
    Q_OBJECT
public:
    explicit TForm5(platform::Services &services, QWidget *parent = nullptr);
    ~TForm5() override;

    // Runs each time the window passes from hidden to visible.
    void FormShow();
    void Button1Click(); // "Neklikej na mě!"

    int counter() const { return counter_; }

    QPushButton *Button1() const;

private:
    void makeControls() override;
    Ui::TForm5 &ui() const;

    platform::Services &services_;
    std::unique_ptr<Ui::TForm5> ui_;
    int counter_ = 0; // clicks since the window last came up from hidden
};

class TForm12 : public platform::SecondaryWindow {
    Q_OBJECT
public:
    explicit TForm12(platform::Services &services, QWidget *parent = nullptr);
    ~TForm12() override;

    void BitBtn1Click() { services_.playSound(platform::Sound::Information); }
    void BitBtn2Click() { services_.playSound(platform::Sound::Warning); }
    void BitBtn3Click() { services_.playSound(platform::Sound::Error); }
    void BitBtn4Click() { services_.playSound(platform::Sound::Default); }

    QLabel *Image1() const;
    QLabel *Label1() const;
    // The sound buttons BitBtn1 to BitBtn4, left to right.
    QPushButton *BitBtn(int number) const;

private:
    void makeControls() override;
    Ui::TForm12 &ui() const;

    platform::Services &services_;
    std::unique_ptr<Ui::TForm12> ui_;
};

} // namespace shell
