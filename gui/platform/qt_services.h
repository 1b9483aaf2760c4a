#pragma once

#include "platform/services.h"
#include "platform/sound_theme.h"

namespace platform {

// The real services: Qt message boxes and dialogs, the freedesktop sound
// theme through libcanberra (a plain beep where no sound can be played), and
// programs started in a terminal through a starter: by default the running
// program's own (its layout's).
class QtServices : public Services {
public:
    QtServices();
    explicit QtServices(QString starter);
    ~QtServices() override;
    QtServices(const QtServices &) = delete;
    QtServices &operator=(const QtServices &) = delete;

    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
    void playSound(Sound sound) override;
    std::optional<QString> chooseFile(const FileDialogSpec &spec) override;
    std::uint32_t tickCount() override;
    void sleep(int milliseconds) override;
    bool startProgram(const QString &path) override;
    bool openUrl(const QString &url) override;

private:
    SoundTheme soundTheme_;
    QString starter_;
};

} // namespace platform
