#pragma once

#include <QWidget>
#include <memory>

namespace platform {
class Services;
}
namespace Ui {
class WagePage;
}

namespace calculators {

// Page "Mzdy": insurance, super-gross wage, tax and net wage of a gross wage.
class WagePage : public QWidget {
    Q_OBJECT
public:
    explicit WagePage(platform::Services &services, QWidget *parent = nullptr);
    ~WagePage() override;

    void Button1cClick(); // "Vypočti"
    void Button2cClick(); // "Vynuluj"

private:
    platform::Services &services_;
    std::unique_ptr<Ui::WagePage> ui_;
};

} // namespace calculators
