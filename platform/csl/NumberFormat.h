// Numbers as PDF and PostScript read them, whatever the process locale.
#pragma once

#include <cstdint>
#include <string>

namespace csl {

// Fixed notation with at most four decimals, trailing zeros dropped, "-0" written as "0".
std::string FormatNumber(double value);
std::string FormatInteger(int64_t value);
// numerator / denominator with twelve decimals, trailing zeros dropped: a scale of one pixel in
// an image of tens of thousands keeps seven significant digits.
std::string FormatFraction(double numerator, double denominator);

}  // namespace csl
