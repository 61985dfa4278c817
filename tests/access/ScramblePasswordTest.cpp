#include "access/ScramblePassword.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(ScramblePassword, KnownAnswers)
{
    const struct {
        QString plain;
        QString scrambled;
    } cases[] = {
        {"abc", "BF-BF-BF"},
        {"ABC", "BF-BF-BF"}, // letters are upper-cased first
        {"", ""},
        {"58305830", "CB-C5-CF-CB-CF-C1-CB-C7"},
        {"a1", "BF-CC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScramblePassword(c.plain), c.scrambled) << c.plain.toStdString();
}

TEST(ScramblePassword, PositionUsesItsLowEightBits)
{
    // The 256th character is exclusive-ored with 0, the 257th with 1.
    const QString scrambled = ScramblePassword(QString(257, u'A'));
    const QStringList pieces = scrambled.split(u'-');
    ASSERT_EQ(pieces.size(), 257);
    EXPECT_EQ(pieces[255], "BE");
    EXPECT_EQ(pieces[256], "BF");
}

TEST(ScramblePassword, AccentedLettersMatchInEitherCase)
{
    // The edits upper-case what is typed, the first-run input box does not.
    EXPECT_EQ(ScramblePassword(QStringLiteral("pässwört")), ScramblePassword(QStringLiteral("PÄSSWÖRT")));
}

} // namespace
} // namespace kelvane
