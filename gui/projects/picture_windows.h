// The picture windows of the other-projects page: TForm10 and TForm11 are a
// gallery whose buttons swap one for the other, TForm13 a single picture.
// Each is a secondary window: made once, hidden; centred at its first
// showing and back where it was left at later ones; the close box hides it.
// Its controls keep their form names (Image1, Label1, BitBtn1); they and the
// pictures are made at its first show.
#pragma once

#include "platform/secondary_window.h"

#include <memory>

namespace platform {
class Services;
}
namespace Ui {
class TForm10;
class TForm11;
class TForm13;
} // namespace Ui

namespace projects {

class TForm10 : public platform::SecondaryWindow {
    Q_OBJECT
public:
    explicit TForm10(platform::Services &services, QWidget *parent = nullptr);
    ~TForm10() override;

    // "Další": hides this window, then asks for the second one.
    void BitBtn1Click();

signals:
    void form11Requested();

private:
    void makeControls() override;

    platform::Services &services_;
    std::unique_ptr<Ui::TForm10> ui_;
};

class TForm11 : public platform::SecondaryWindow {
    Q_OBJECT
public:
    explicit TForm11(platform::Services &services, QWidget *parent = nullptr);
    ~TForm11() override;

    // "Předchozí": hides this window, then asks for the first one.
    void BitBtn1Click();

signals:
    void form10Requested();

private:
    void makeControls() override;

    platform::Services &services_;
    std::unique_ptr<Ui::TForm11> ui_;
};

class TForm13 : public platform::SecondaryWindow {
    Q_OBJECT
public:
    explicit TForm13(QWidget *parent = nullptr);
    ~TForm13() override;

private:
    void makeControls() override;

    std::unique_ptr<Ui::TForm13> ui_;
};

} // namespace projects
