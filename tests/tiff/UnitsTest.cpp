/*
 * Table tests for the unit helpers: converting lengths and resolutions in place, formatting a
 * length with its unit suffix, rounding to hundredths under a comma-decimal locale, and mapping
 * position labels to codes.
 */
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

#include "tests/common/TestSupport.h"
#include "ui/Units.h"

TEST(ConvertLength, Table)
{
    struct Case {
        double value;
        int from, to;
        double expected;
    } cases[] = {
        {612, UNIT_POINT, UNIT_INCH, 8.5},
        {8.5, UNIT_INCH, UNIT_MM, 215.9},
        {10, UNIT_MM, UNIT_POINT, 10 / 25.4 * 72},
        {72, UNIT_POINT, UNIT_MM, 72.0 / 72 * 25.4},
        {2, UNIT_INCH, UNIT_POINT, 144},
        {25.4, UNIT_MM, UNIT_INCH, 1},
        {5, 7, UNIT_POINT, 5},   // unknown codes leave the value alone
        {5, UNIT_MM, -1, 5},
    };
    for (const Case& c : cases) {
        double value = c.value;
        // The conversion changes the value in place, and an unknown code on either side leaves it
        // as it was.
        ConvertLength(value, static_cast<Unit_t>(c.from), static_cast<Unit_t>(c.to));
        EXPECT_DOUBLE_EQ(value, c.expected) << c.value << " " << c.from << "->" << c.to;
    }
}

TEST(ConvertLength, EqualUnitsLeaveTheBitsAlone)
{
    // memcmp compares the bits, because == would call NaN unequal to itself and call -0.0 equal to
    // 0.0.
    for (double original : {0.1, -0.0, std::nan(""), 1e308}) {
        double value = original;
        ConvertLength(value, UNIT_MM, UNIT_MM);
        EXPECT_EQ(std::memcmp(&value, &original, sizeof value), 0);
    }
}

TEST(ConvertResolution, Table)
{
    struct Case {
        double value;
        int32_t from, to;
        bool result;
        double expected;
    } cases[] = {
        {300, RESOLUTION_PPI, RESOLUTION_PPCM, true, 300 / 2.54},
        {100, RESOLUTION_PPCM, RESOLUTION_PPI, true, 254},
        {300, RESOLUTION_PPI, RESOLUTION_PPI, true, 300},
        {300, RESOLUTION_PPI, 5, true, 300},
        {300, 2, RESOLUTION_PPI, false, 300},
    };
    for (const Case& c : cases) {
        double value = c.value;
        EXPECT_EQ(ConvertResolution(value, c.from, c.to), c.result) << c.from << "->" << c.to;
        EXPECT_DOUBLE_EQ(value, c.expected) << c.from << "->" << c.to;
    }
}

TEST(FormatLength, SuffixByUnit)
{
    EXPECT_EQ(FormatLength(8.5, UNIT_INCH), "8.50in");
    EXPECT_EQ(FormatLength(215.9, UNIT_MM), "215.90mm");
    EXPECT_EQ(FormatLength(612, UNIT_POINT), "612.00pt");
    // An unknown unit code falls back to the point suffix.
    EXPECT_EQ(FormatLength(8.5, static_cast<Unit_t>(7)), "8.50pt");
}

TEST(RoundToHundredths, InAnyLocale)
{
    // The German locale writes decimals with a comma, so these checks catch rounding that depends
    // on the locale's separator.
    ScopedLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.Ok()) << "de_DE.UTF-8 is missing: run scripts/setup test";
    EXPECT_DOUBLE_EQ(RoundToHundredths(215.899999), 215.9);
    EXPECT_DOUBLE_EQ(RoundToHundredths(0.126), 0.13);
    EXPECT_DOUBLE_EQ(RoundToHundredths(-3.14159), -3.14);
    EXPECT_DOUBLE_EQ(RoundToHundredths(1190.55), 1190.55);
}

TEST(ImagePositionCode, EnglishLabels)
{
    struct Case {
        const char* label;
        int32_t code;
    } cases[] = {{"Bottom Left", 0}, {"Top Left", 1}, {"Top Right", 2}, {"Bottom Right", 3},
                 {"Center", 4}, {"", 4}, {"top left", 4}, {"Centre", 4}};
    for (const Case& c : cases)
        EXPECT_EQ(ImagePositionCode(c.label), c.code) << c.label;
}
