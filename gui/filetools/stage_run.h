// One click of "Proveď" as plain logic: which stages run, which file feeds
// each, when a result is shown, saved over the chosen file or removed. The
// page reads its fields into a StageRequest and shows what the StageEvents
// are told; nothing here knows a widget.
//
// The replace stage writes "temp.ds9" and the add-text stage "temp1.ds9" in
// the work folder. Between a stage and its save the program may paint and
// take events, so every later read or save of a work file goes through the
// file the stage made (platform::MadeFile), never through whatever the name
// may lead to by then.
#pragma once

#include "filetools/file_tool_settings.h"
#include "filetools/text_stages.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace platform {
class EInOutError;
}

namespace filetools {

inline constexpr char replacedWorkFile[] = "temp.ds9";
inline constexpr char addedWorkFile[] = "temp1.ds9";
// What the program leaves in the work folder at most, removed at its end.
inline constexpr std::array<const char *, 2> workFileNames = {replacedWorkFile, addedWorkFile};

enum class Stage { Counting, Replacing, AddingText, Showing };

struct StageRequest {
    QString chosen;     // the file named on the page
    QString workFolder; // with a trailing separator
    bool count = false, replace = false, addText = false;
    QString searched; // the counted character; empty counts none
    FileToolSettings settings;
};

// What the page does while the click runs.
struct StageEvents {
    std::function<void(Stage)> started;
    StageProgress progress;
    std::function<void(const CharacterCounts &)> counted;
    // A read failure of the counting stage, caught: the chosen name is gone
    // for the later stages too, as the page empties its field.
    std::function<void(const platform::EInOutError &)> countingFailed;
    // Shows a result; false when the user stopped it.
    std::function<bool(const platform::MadeFile &)> show;
};

// Runs the stages the request ticks, in order. False when the user stopped
// the click; any other failure ends it as an EInOutError (a counting stage
// that cannot open its file included).
bool runStages(StageRequest request, const StageEvents &events);

// The one byte that a one-character field stands for in the file's code page.
std::optional<char> byteOf(const QString &text);

} // namespace filetools
