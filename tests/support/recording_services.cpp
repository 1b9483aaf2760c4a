/*
 * Keeps one log, `events`, to which boxes, sounds, sleeps, program starts and URLs are appended in
 * call order; messages(), errors() and sounds() filter it afterwards. File dialogs go to a list of
 * their own, which clear() leaves as it is.
 */
#include "support/recording_services.h"

namespace testing_support {

void RecordingServices::showMessage(const QString &text)
{
    // Recorded before the callback runs, so onBox finds this box last in the log. Its reference
    // holds only until another event is added.
    events.push_back({Event::Message, text});
    if (onBox)
        onBox(events.back());
}

void RecordingServices::showError(const QString &text)
{
    events.push_back({Event::Error, text});
    if (onBox)
        onBox(events.back());
}

void RecordingServices::playSound(platform::Sound sound)
{
    events.push_back({Event::Sound, {}, sound});
}

std::optional<QString> RecordingServices::chooseFile(const platform::FileDialogSpec &spec)
{
    fileDialogs.push_back(spec);
    if (fileAnswers.empty())
        return std::nullopt;
    // An empty answer is used up too: with "" and "a" queued, the first dialog is cancelled and
    // the second returns "a".
    const QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (answer.isEmpty())
        return std::nullopt;
    return answer;
}

void RecordingServices::sleep(int milliseconds)
{
    // Returns at once and leaves `ticks` unchanged.
    events.push_back({Event::Sleep, QString::number(milliseconds)});
}

bool RecordingServices::startProgram(const QString &path)
{
    events.push_back({Event::Start, path});
    return startResult;
}

bool RecordingServices::openUrl(const QString &url)
{
    events.push_back({Event::Url, url});
    return startResult;
}

QStringList RecordingServices::messages() const
{
    QStringList out;
    for (const auto &e : events)
        if (e.kind == Event::Message)
            out << e.text;
    return out;
}

QStringList RecordingServices::errors() const
{
    QStringList out;
    for (const auto &e : events)
        if (e.kind == Event::Error)
            out << e.text;
    return out;
}

std::vector<platform::Sound> RecordingServices::sounds() const
{
    std::vector<platform::Sound> out;
    for (const auto &e : events)
        if (e.kind == Event::Sound)
            out.push_back(e.sound);
    return out;
}

} // namespace testing_support
