#include "platform/csl/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace csl {

std::string FormatNumber(double value)
{
    if (!std::isfinite(value)) return "0";
    double rounded = std::round(value * 10000.0) / 10000.0;
    if (rounded == 0.0) return "0";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 4);
    std::string text(buffer, result.ptr);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string FormatInteger(int64_t value)
{
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace csl
