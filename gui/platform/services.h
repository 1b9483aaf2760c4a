// Services that reach outside the program: message boxes, sounds, file
// dialogs, the clock, starting programs. Pages and windows get them through
// this interface so that tests can record and answer them (the test services
// live in tests/support); QtServices is the real desktop implementation.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace platform {

// The system sounds the program plays before its messages.
enum class Sound {
    Default,     // plain beep, before "Uloženo!"
    Information, // asterisk
    Warning,     // exclamation, before an input complaint or an egg message
    Error,       // critical stop, before a file failure message
};

struct FileDialogSpec {
    enum Kind { Open, Save };
    Kind kind = Open;
    QString filter;           // "Description|*.ext|Description|*.*"
    QString defaultExtension; // appended to a typed name without one
};

class Services {
public:
    virtual ~Services() = default;

    // Plain message box: application title as caption, one OK, no icon. Modal.
    virtual void showMessage(const QString &text) = 0;
    // Default error box: application title, stop icon, one OK. The text is
    // shown as given; defaultErrorBoxText() has already added the full stop.
    virtual void showError(const QString &text) = 0;
    virtual void playSound(Sound sound) = 0;
    // A chosen file's full path, or nothing when the user cancels.
    virtual std::optional<QString> chooseFile(const FileDialogSpec &spec) = 0;
    // Milliseconds since the system started, wrapping at 2^32.
    virtual std::uint32_t tickCount() = 0;
    virtual void sleep(int milliseconds) = 0;
    // Start a console program or script of the program folder, named the
    // Windows way ("Tirvalona.exe"), in a terminal window without waiting for
    // it (program_starter.h); open a web address in the desktop's browser.
    // Both return false on failure.
    virtual bool startProgram(const QString &path) = 0;
    virtual bool openUrl(const QString &url) = 0;
};

// The sound, then the plain message box over it: how the pages tell the user
// of a mistake, a failure or a result.
inline void showMessage(Services &services, Sound sound, const QString &text)
{
    services.playSound(sound);
    services.showMessage(text);
}

// The application title: every message box's caption.
inline const QString applicationTitle = QStringLiteral("Tirvalona-chan");

} // namespace platform
