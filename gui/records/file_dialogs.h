// The file dialogs of the record pages, as the data module describes them:
// the sentence compiler's two save dialogs and the database page's open
// dialog. The pages hand them to Services::chooseFile.
#pragma once

#include "platform/services.h"

namespace records {

// The sentence compiler's database file.
inline const platform::FileDialogSpec SaveDialog1{platform::FileDialogSpec::Save,
                                                  QStringLiteral("Databázový soubor|*.dt9"), QStringLiteral("dt9")};
// The database page's file.
inline const platform::FileDialogSpec OpenDialog2{platform::FileDialogSpec::Open,
                                                  QStringLiteral("Databázový soubor|*.dt9"), QStringLiteral("dt9")};
// The sentence compiler's text file.
inline const platform::FileDialogSpec SaveDialog2{
    platform::FileDialogSpec::Save, QStringLiteral("Textové soubory|*.txt|Všechny soubory|*.*"), QStringLiteral("txt")};

} // namespace records
