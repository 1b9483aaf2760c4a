// The strip of panels along the bottom edge of a window. It is drawn as the
// plain frame it is; assistive technology meets it as a status bar, its panels
// (labels) read as their texts.
#pragma once

#include <QFrame>

namespace platform {

class StatusBar : public QFrame {
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);
};

} // namespace platform
