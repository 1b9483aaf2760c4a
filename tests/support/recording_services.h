// Test services: record every message, error box and sound in order, answer
// file dialogs from a queue, and give a settable tick count.
#pragma once

#include "platform/services.h"
#include "support/qt_print.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace testing_support {

struct Event {
    enum Kind { Message, Error, Sound, Sleep, Start, Url };
    Kind kind;
    QString text;                                     // message or error text, path, url
    platform::Sound sound = platform::Sound::Default; // for Sound
    bool operator==(const Event &) const = default;
};

class RecordingServices : public platform::Services {
public:
    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
    void playSound(platform::Sound sound) override;
    std::optional<QString> chooseFile(const platform::FileDialogSpec &spec) override;
    std::uint32_t tickCount() override { return ticks; }
    void sleep(int milliseconds) override;
    bool startProgram(const QString &path) override;
    bool openUrl(const QString &url) override;

    QStringList messages() const; // plain message box texts, in order
    QStringList errors() const;   // default error box texts, in order
    std::vector<platform::Sound> sounds() const;
    void clear() { events.clear(); }

    std::vector<Event> events;
    std::uint32_t ticks = 0;
    std::deque<QString> fileAnswers; // next chooseFile() answers; an empty one cancels
    std::vector<platform::FileDialogSpec> fileDialogs;
    bool startResult = true;
    // Runs while a box is "open", to look at the windows at that moment.
    std::function<void(const Event &)> onBox;
};

} // namespace testing_support
