/*
 * Checks FormatNumber, which writes fixed notation with at most four decimals and no trailing
 * zeros and ignores a comma-decimal locale. It also checks FormatInteger under that locale, and
 * ResolutionToPpi, which converts a resolution and unit into whole pixels per inch.
 */
#include "platform/csl/ImageInfo.h"
#include "platform/csl/NumberFormat.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(NumberFormat, FixedWithFourDecimalsAndNoTrailingZeros)
{
    // The cases expect 0.00005 to round up to 0.0001 and 0.00004 down to 0, and values that round
    // to zero to print "0" with no minus sign.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},          {-0.0, "0"},        {1, "1"},          {595.2, "595.2"},      {841.92, "841.92"},
        {-12.5, "-12.5"},  {0.00004, "0"},     {0.00005, "0.0001"}, {1e7, "10000000"}, {1.0 / 3, "0.3333"},
        {-0.00001, "0"},   {2.54, "2.54"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(csl::FormatNumber(value), text) << value;
}

TEST(NumberFormat, IgnoresACommaLocale)
{
    // The name is copied because a later setlocale call may overwrite the string it returns.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    EXPECT_EQ(csl::FormatNumber(595.2), "595.2");
    EXPECT_EQ(csl::FormatNumber(-0.25), "-0.25");
    EXPECT_EQ(csl::FormatInteger(1234567), "1234567");
    // EXPECT failures do not return early, so the locale is restored even when a check fails.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Resolution, WholePixelsPerInch)
{
    EXPECT_EQ(csl::ResolutionToPpi(300, 2), 300u);
    EXPECT_EQ(csl::ResolutionToPpi(299.6f, 2), 300u);
    // Unit 3 is centimetres: 100 × 2.54 = 254, and 118.11 × 2.54 ≈ 299.999 rounds to 300.
    EXPECT_EQ(csl::ResolutionToPpi(100, 3), 254u);  // pixels per centimetre
    EXPECT_EQ(csl::ResolutionToPpi(118.11f, 3), 300u);
    // Unit 1, a zero or negative value, and NaN all give 0.
    EXPECT_EQ(csl::ResolutionToPpi(300, 1), 0u);  // unit "none"
    EXPECT_EQ(csl::ResolutionToPpi(0, 2), 0u);
    EXPECT_EQ(csl::ResolutionToPpi(-5, 2), 0u);
    EXPECT_EQ(csl::ResolutionToPpi(NAN, 2), 0u);
}

}  // namespace
