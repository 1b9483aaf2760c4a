#pragma once

#include <QWidget>
#include <memory>

namespace platform {
class Services;
}
namespace Ui {
class ExamPage;
}

namespace calculators {

// Page "Maturitní zkouška": the average and outcome of five grades, once
// both names are given.
class ExamPage : public QWidget {
    Q_OBJECT
public:
    explicit ExamPage(platform::Services &services, QWidget *parent = nullptr);
    ~ExamPage() override;

    void Button1dClik();  // "Vypočti"
    void Button2dClick(); // "Vymaž"

private:
    platform::Services &services_;
    std::unique_ptr<Ui::ExamPage> ui_;
};

} // namespace calculators
