// A framed panel that holds a group of controls. It is drawn as the plain
// frame it is; assistive technology meets it as a group under its accessible
// name, which tells its controls from those of the same names elsewhere.
#pragma once

#include <QFrame>

namespace platform {

class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(QWidget *parent = nullptr);
};

} // namespace platform
