// One sample of a decoded row, whatever its depth, and the arithmetic of the reduced forms.
#pragma once

#include "platform/csl/RowReader.h"

#include <cstdint>

namespace csl {

// Sample number `sample` of pixel x. Samples of 16, 24, 32 and 64 bits are in the host's byte
// order (libtiff swaps them), any other depth is packed most significant bit first.
uint64_t RawSample(const uint8_t* const* planes, const RowLayout& layout, uint32_t x, int sample);

// An IEEE float of 16 (half), 24 (sign, 7-bit exponent, 16-bit mantissa), 32 or 64 bits.
double FloatSample(uint64_t raw, int bits);

// low..high onto 0..65535, rounded, clamped; not-a-number and an empty range give 0.
uint32_t FloatTo16(double value, double low, double high);

}  // namespace csl
