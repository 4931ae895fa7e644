// Numbers as PDF and PostScript read them, whatever the process locale.
#pragma once

#include <cstdint>
#include <string>

namespace csl {

// Fixed notation with at most four decimals, trailing zeros dropped, "-0" written as "0".
std::string FormatNumber(double value);
std::string FormatInteger(int64_t value);

}  // namespace csl
