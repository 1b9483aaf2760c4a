#pragma once

#include "filetools/text_stages.h"

#include <QString>

namespace filetools {

// What the settings dialog TForm4 says at the moment a stage reads it.
struct FileToolSettings {
    QString find;        // the character to find; empty finds nothing
    QString replacement; // empty deletes what is found
    bool saveReplaced = false;
    bool showReplaced = true;
    QString text; // added to every line
    TextPlace place = TextPlace::LineStart;
    bool saveAdded = false;
    bool showAdded = true;
};

} // namespace filetools
