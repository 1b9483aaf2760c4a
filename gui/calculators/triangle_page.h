#pragma once

#include <QWidget>
#include <memory>

namespace platform {
class Services;
}
namespace Ui {
class TrianglePage;
}

namespace calculators {

// Page "90° 3úhelník": hypotenuse, perimeter and area of a right triangle.
class TrianglePage : public QWidget {
    Q_OBJECT
public:
    explicit TrianglePage(platform::Services &services, QWidget *parent = nullptr);
    ~TrianglePage() override;

    void Button1bClick(); // "OK"
    void Button2bClick(); // "Vymazat"

private:
    platform::Services &services_;
    std::unique_ptr<Ui::TrianglePage> ui_;
};

} // namespace calculators
