/*
 * Checks how failures become text for the user: the full stop added for the error box, the wording
 * behind input/output codes, and the report that joins a sentence with the failure's kind and
 * text. The last test throws inside a wrapped handler and reads the result from the recording
 * services, which keep the error instead of showing it.
 */
#include "platform/failure.h"
#include "platform/handler.h"
#include "support/recording_services.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace platform;

// The last character decides by its code: "." is 0x2E, so "/" at 0x2F gets a full stop while "-"
// at 0x2D and ")" at 0x29 do not. An empty text has no last character and stays empty.
TEST(DefaultErrorBoxText, AddsFullStopOnlyAfterCharactersSortingAfterIt)
{
    struct Row {
        const char *text, *expected;
    } rows[] = {
        {"'x' is not a valid integer value", "'x' is not a valid integer value."},
        {"List index out of bounds (3)", "List index out of bounds (3)"}, // ")" sorts before "."
        {"Done.", "Done."},
        {"ends with dash -", "ends with dash -"}, // "-" sorts before "."
        {"path /tmp/data.ini", "path /tmp/data.ini."},
        {"slash/", "slash/."},
        {"", ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(defaultErrorBoxText(QString::fromUtf8(row.text)), QString::fromUtf8(row.expected)) << row.text;
}

TEST(FailureTexts, InOutCodesAndOpenFailure)
{
    EXPECT_EQ(EInOutError(2).text(), "File not found");
    EXPECT_EQ(EInOutError(5).text(), "File access denied");
    EXPECT_EQ(EInOutError(100).text(), "Read beyond end of file");
    // A code without a wording of its own falls back to its number.
    EXPECT_EQ(EInOutError(131).text(), "I/O error 131");
    EXPECT_EQ(EInOutError(2).kind(), "EInOutError");
    const auto open = EFOpenError::forPath(QStringLiteral("/x/Skins/main.ico"), ENOENT);
    EXPECT_EQ(open.kind(), "EFOpenError");
    EXPECT_EQ(open.text(), "Cannot open file \"/x/Skins/main.ico\". No such file or directory");
    EXPECT_EQ(
        errorReportText(QStringLiteral("Skin byl poškozen."), open),
        QStringLiteral("Skin byl poškozen.\r(EFOpenError; Cannot open file \"/x/Skins/main.ico\". No such file or "
                       "directory)"));
}

TEST(HandlerWrapper, AFailureEndsTheHandlerAndReachesTheDefaultErrorBox)
{
    testing_support::RecordingServices services;
    bool after = false;
    auto slot = handler(services, [&] {
        throw SettingsWriteError(QStringLiteral("/ro/data.ini"));
        after = true;
    });
    // The wrapper has to catch the failure itself: if it let the exception out, this call would
    // end the test.
    slot();
    EXPECT_FALSE(after);
    EXPECT_EQ(services.errors(), QStringList{"Unable to write to /ro/data.ini."});
}
