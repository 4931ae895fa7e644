/*
 * Checks that ParseDecimal, FormatDecimal and ParseWholeNumber always use a point, whatever the C
 * locale's decimal separator is. ExpectDecimals runs the same table once in the C locale and once
 * in a locale that writes a comma. A failed parse must leave the output at its preset -1.
 */
#include <gtest/gtest.h>

#include "Plugin/common/NumberText.h"
#include "tests/common/TestSupport.h"

namespace {

void ExpectDecimals()
{
    struct Case {
        const char* text;
        bool parsed;
        double value;
    } cases[] = {
        {"595.000000", true, 595}, {"12.1", true, 12.1}, {"-3.5", true, -3.5}, {"1e2", true, 100},
        {"", false, -1}, {"abc", false, -1}, {"595,5", false, -1}, {"12pt", false, -1},
        {"nan", false, -1}, {"inf", false, -1}, {"1e999", false, -1},
        {"\n  595\n", true, 595}, {"842 ", true, 842}, {"\t12.5 ", true, 12.5}, {" ", false, -1}, {"5 9", false, -1},
    };
    for (const Case& c : cases) {
        double value = -1;
        EXPECT_EQ(ParseDecimal(c.text, value), c.parsed) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    // The second argument is the number of digits after the point.
    EXPECT_EQ(FormatDecimal(595, 6), "595.000000");
    EXPECT_EQ(FormatDecimal(12.345, 2), "12.35");
}

}  // namespace

TEST(NumberText, DecimalsUseAPointInTheCLocale)
{
    ExpectDecimals();
}

TEST(NumberText, DecimalsUseAPointInACommaLocale)
{
    ScopedLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.Ok()) << "de_DE.UTF-8 is missing: run scripts/setup test";
    // This proves the comma locale really affects formatting, so a pass below is not a pass in the
    // C locale.
    ASSERT_EQ(wxString::Format("%.1f", 1.5), "1,5");  // the locale is really in effect
    ExpectDecimals();
}

TEST(NumberText, WholeNumbers)
{
    struct Case {
        const char* text;
        bool parsed;
        int32_t value;
    } cases[] = {
        {"10", true, 10}, {"-16", true, -16}, {"2147483647", true, 2147483647},
        {"2147483648", false, -1}, {"", false, -1}, {"1.5", false, -1}, {"0x10", false, -1},
        {" 1", true, 1}, {"1 ", true, 1}, {"\n 7\n", true, 7}, {"1 2", false, -1},
    };
    for (const Case& c : cases) {
        int32_t value = -1;
        EXPECT_EQ(ParseWholeNumber(c.text, value), c.parsed) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}
