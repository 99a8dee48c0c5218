/*
 * Tests the number helpers against tables of inputs and expected outputs. LenientNumber reads the
 * leading number of a text and falls back to zero. StrictInteger16 accepts a text only if all of
 * it is a number that fits in 16 bits. RoundHalfEven sends ties to the even neighbour.
 * NumberToText and FormatNumber write numbers as text, and CountWithin clamps a double into a
 * count range. Several checks feed what one helper writes into LenientNumber to prove it reads
 * back unchanged.
 */
#include "numbers/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ovantis;

TEST(LenientNumber, ReadsTheLeadingNumberOrZero)
{
    // A comma counts as a decimal point ("12,5" gives 12.5). Reading stops at the first character
    // that cannot continue the number, so "1.5.6" gives 1.5 and "2e" gives 2. An overflowing
    // "1e999" gives 0, not infinity.
    const struct {
        const char16_t* text;
        double expected;
    } cases[] = {
        {u"", 0},         {u"abc", 0},        {u"12", 12},       {u"  12.5", 12.5},
        {u"12,5", 12.5},  {u"000012.50", 12.5}, {u"-3", -3},      {u"+4", 4},
        {u"7abc", 7},     {u"1.5.6", 1.5},    {u"2e3", 2000},    {u"2e", 2},
        {u".25", 0.25},   {u"-", 0},          {u"1e999", 0},     {u"\t3", 3},
        {u"x12", 0},      {u"5.", 5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LenientNumber(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(StrictInteger16, AcceptsWholeNumbersWithinSixteenBits)
{
    // Fractions are rounded half to even before the range check, so "2.5" gives 2 and "3.5" gives
    // 4. "32767.5" rounds to 32768 and is refused, while "32767.4" is kept.
    const struct {
        const char16_t* text;
        std::optional<std::int16_t> expected;
    } cases[] = {
        {u"0", 0},           {u" 12 ", 12},         {u"-5", -5},          {u"32767", 32767},
        {u"-32768", -32768}, {u"32768", std::nullopt}, {u"-32769", std::nullopt},
        {u"", std::nullopt}, {u"  ", std::nullopt}, {u"abc", std::nullopt}, {u"3x", std::nullopt},
        {u"2.5", 2},         {u"3.5", 4},           {u"1e3", 1000},       {u"99999999999999999999", std::nullopt},
        {u"32767.4", 32767}, {u"32767.5", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrictInteger16(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(RoundHalfEven, SendsTiesToTheEvenNeighbour)
{
    // Rounding half up would give 1 for 0.5 and 3 for 2.5; here each tie goes to the even
    // neighbour, and -2.5 gives -2.
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.6), 3);
    EXPECT_EQ(RoundHalfEven(3 + 0.5), 4);
    EXPECT_EQ(RoundHalfEven(4 + 0.5), 4);
    // With a digit count the tie is taken at that place: 1.25 lies halfway between 1.2 and 1.3 and
    // goes to the even 1.2.
    EXPECT_DOUBLE_EQ(RoundHalfEven(1.25, 1), 1.2);
    EXPECT_DOUBLE_EQ(RoundHalfEven(1.35, 1), 1.4);
}

TEST(NumberToText, WritesWholeNumbersWithoutPoint)
{
    EXPECT_EQ(NumberToText(12), "12");
    EXPECT_EQ(NumberToText(-3), "-3");
    EXPECT_EQ(NumberToText(12.5), "12.5");
    // 0.1 + 0.2 is not exactly 0.3 as a double, yet it is written as 0.3, and negative zero loses
    // its sign.
    EXPECT_EQ(NumberToText(0.1 + 0.2), "0.3");
    EXPECT_EQ(NumberToText(-0.0), "0");
    EXPECT_DOUBLE_EQ(LenientNumber(NumberToText(1234.5678)), 1234.5678);
}

TEST(FormatNumber, FollowsThePicture)
{
    // Zeros in the picture are always written and hashes only when needed. Trailing fraction zeros
    // under hashes are dropped but the point stays ("5."), and a too-long integer part is written
    // in full. Ties round up (0.125 gives 0.13, unlike RoundHalfEven), and -0.001 rounds to an
    // unsigned "0.".
    const struct {
        double value;
        const char16_t* picture;
        const char* expected;
    } cases[] = {
        {12.5, u"000000.00", "000012.50"},
        {0, u"000000.00", "000000.00"},
        {1234567.891, u"000000.00", "1234567.89"},
        {3.14159, u"#####0.000", "3.142"},
        {0.0004, u"#####0.000", "0.000"},
        {0.0005, u"#####0.000", "0.001"},
        {125.5, u"#####0.00", "125.50"},
        {5, u"####0.##", "5."},
        {5.1, u"####0.##", "5.1"},
        {5.126, u"####0.##", "5.13"},
        {0.125, u"####0.##", "0.13"},
        {-1.5, u"###0.##", "-1.5"},
        {-0.001, u"###0.##", "0."},
        {99.995, u"####0.##", "100."},
        {2.675, u"####0.##", "2.68"},
        {1e-20, u"000000.00", "000000.00"},
        {7, u"0", "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.picture).toStdString(), c.expected)
            << c.value << " " << QString::fromUtf16(c.picture).toStdString();
}

TEST(FormatNumber, BrakeTimesReadBackAsWritten)
{
    for (const double seconds : {0.0, 12.5, 59.99, 3600.25, 999999.99})
        EXPECT_DOUBLE_EQ(LenientNumber(FormatNumber(seconds, u"000000.00")), seconds);
}

TEST(CountWithin, HoldsAnyNumberWithinTheCountsRange)
{
    // Counts are truncated toward zero and clamped to 0 through the maximum: 3.9 gives 3, -1e300
    // gives 0 and 1e300 gives 100. NaN gives 0.
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"3", 3}, {"3.9", 3}, {"0", 0}, {"-1", 0}, {"-1e300", 0}, {"1e300", 100}, {"100", 100}, {"x", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CountWithin(LenientNumber(QString::fromLatin1(c.text)), 100), c.expected) << c.text;
    EXPECT_EQ(CountWithin(std::nan(""), 100), 0);
    EXPECT_EQ(CountWithin(HUGE_VAL, 100), 100);
    EXPECT_EQ(CountWithin(-HUGE_VAL, 100), 0);
}
