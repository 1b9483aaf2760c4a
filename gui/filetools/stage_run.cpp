#include "filetools/stage_run.h"

#include "platform/block_file.h"
#include "platform/cp1250.h"
#include "platform/failure.h"
#include "platform/file_replacement.h"

namespace filetools {

namespace {

bool countingStage(StageRequest &request, const StageEvents &events)
{
    events.started(Stage::Counting);
    platform::BlockReader reader;
    // A file that cannot be opened is not this stage's to report.
    reader.open(request.chosen);
    try {
        const std::optional<CharacterCounts> counts =
            countCharacters(reader, byteOf(request.searched), events.progress);
        if (!counts)
            return false;
        events.counted(*counts);
    } catch (const platform::EInOutError &failure) {
        reader.close();
        request.chosen.clear();
        events.countingFailed(failure);
    }
    return true;
}

// A result the user stopped while it was being shown is removed.
bool shown(const platform::MadeFile &result, const StageEvents &events)
{
    events.started(Stage::Showing);
    if (events.show(result))
        return true;
    platform::removeMadeFile(result);
    return false;
}

// `unsaved` gets the result when it stays in its work file.
bool replaceStage(const StageRequest &request, const StageEvents &events, std::optional<platform::MadeFile> &unsaved)
{
    const FileToolSettings &settings = request.settings;
    events.started(Stage::Replacing);
    const std::optional<platform::MadeFile> result =
        replaceCharacter(request.chosen, request.workFolder + replacedWorkFile, byteOf(settings.find),
                         platform::toCp1250(settings.replacement), events.progress);
    if (!result || (settings.showReplaced && !shown(*result, events)))
        return false;
    if (settings.saveReplaced)
        platform::replaceFile(*result, request.chosen);
    else
        unsaved = result;
    return true;
}

bool addTextStage(const StageRequest &request, const StageEvents &events,
                  const std::optional<platform::MadeFile> &unsavedReplace)
{
    const FileToolSettings &settings = request.settings;
    events.started(Stage::AddingText);
    const QString target = request.workFolder + addedWorkFile;
    const QByteArray text = platform::toCp1250(settings.text);
    // After an unsaved replace the lines come from its result; a saved one is in the chosen file.
    const std::optional<platform::MadeFile> result =
        unsavedReplace ? addTextToLines(*unsavedReplace, target, text, settings.place, events.progress)
                       : addTextToLines(request.chosen, target, text, settings.place, events.progress);
    if (!result || (settings.showAdded && !shown(*result, events)))
        return false;
    if (settings.saveAdded) {
        // The chosen file gets the result of every stage that ran; the
        // replace result it was made from has served its purpose.
        platform::replaceFile(*result, request.chosen);
        if (unsavedReplace)
            platform::removeMadeFile(*unsavedReplace);
    }
    return true;
}

} // namespace

bool runStages(StageRequest request, const StageEvents &events)
{
    if (request.count && !countingStage(request, events))
        return false;
    std::optional<platform::MadeFile> unsavedReplace;
    if (request.replace && !replaceStage(request, events, unsavedReplace))
        return false;
    return !request.addText || addTextStage(request, events, unsavedReplace);
}

std::optional<char> byteOf(const QString &text)
{
    const QByteArray bytes = platform::toCp1250(text);
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes[0];
}

} // namespace filetools
