/*
 * Applies the PNG Up filter: each written row is the filter-type byte 2 followed by every byte
 * minus the byte above it, modulo 256.
 */
#include "platform/csl/PngPredictor.h"

namespace csl {

PngPredictor::PngPredictor(ByteSink& out, size_t rowBytes)
    : out_(out), rows_{std::vector<uint8_t>(rowBytes, 0), std::vector<uint8_t>(rowBytes, 0)}, filtered_(rowBytes + 1)
{
    filtered_[0] = 2;  // Up
}

void PngPredictor::WriteRow()
{
    const size_t n = filtered_.size() - 1;
    uint8_t* __restrict out = filtered_.data() + 1;
    const uint8_t* __restrict current = rows_[current_].data();
    const uint8_t* __restrict previous = rows_[1 - current_].data();
    // The first row is taken against the zero-filled other row.
    for (size_t i = 0; i < n; ++i) out[i] = uint8_t(current[i] - previous[i]);
    current_ = 1 - current_;
    out_.Write(filtered_.data(), filtered_.size());
}

}  // namespace csl
