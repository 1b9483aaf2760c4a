#pragma once

#include <QWidget>
#include <memory>

namespace platform {
class Services;
}
namespace Ui {
class SumDifferencePage;
}

namespace calculators {

// Page "A +/- B": the sum and difference of two whole numbers.
class SumDifferencePage : public QWidget {
    Q_OBJECT
public:
    explicit SumDifferencePage(platform::Services &services, QWidget *parent = nullptr);
    ~SumDifferencePage() override;

    void Button1aClick(); // "OK"
    void Button3aClick(); // "Vymazat"

private:
    platform::Services &services_;
    std::unique_ptr<Ui::SumDifferencePage> ui_;
};

} // namespace calculators
