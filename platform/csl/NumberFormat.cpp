/*
 * Writes doubles in fixed notation with std::to_chars, which ignores the locale. Values are
 * rounded first and trailing zeros trimmed after.
 */
#include "platform/csl/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace csl {

namespace {

std::string FixedTrimmed(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // Rounding before formatting makes values that round to zero come out as "0", including -0 and
    // -0.00001 at four decimals, as do non-finite ones. For example, 2.50004 rounds to 2.5000 and
    // prints as "2.5".
    double rounded = std::round(value * scale) / scale;
    if (!std::isfinite(rounded) || rounded == 0.0) return "0";
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::string FormatNumber(double value) { return FixedTrimmed(value, 4); }

std::string FormatFraction(double numerator, double denominator) { return FixedTrimmed(numerator / denominator, 12); }

std::string FormatInteger(int64_t value)
{
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace csl
