/*
 * Checks that a result label offers assistive tools its caption as the name and the value shown as
 * both the description and readable text, and that clearing it empties both.
 */
#include "platform/result_label.h"

#include <QAccessible>
#include <gtest/gtest.h>

using platform::ResultLabel;

namespace {

TEST(ResultLabel, NamedByItsCaptionItReadsAsTheValueItShows)
{
    ResultLabel result;
    result.setAccessibleName(QStringLiteral("Součet:"));
    result.setResult(QStringLiteral("-1099999998"));

    EXPECT_EQ(result.text(), QStringLiteral("-1099999998"));
    // The same interface is asked again after clearResult, so it has to read the label's current
    // text, not a copy.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&result);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::StaticText);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Součet:"));
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("-1099999998"));
    ASSERT_NE(face->textInterface(), nullptr);
    QAccessibleTextInterface &text = *face->textInterface();
    EXPECT_EQ(text.characterCount(), 11);
    // The end offset is exclusive: characters 1 to 4, after the minus sign.
    EXPECT_EQ(text.text(1, 5), QStringLiteral("1099"));
    int start = -1, end = -1;
    EXPECT_EQ(text.textAtOffset(3, QAccessible::LineBoundary, &start, &end), QStringLiteral("-1099999998"));

    result.clearResult();
    EXPECT_EQ(result.text(), QString());
    EXPECT_EQ(face->text(QAccessible::Description), QString());
    EXPECT_EQ(text.characterCount(), 0);
}

} // namespace
