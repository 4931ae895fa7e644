#include "platform/csl/PngPredictor.h"

#include <algorithm>

namespace csl {

PngPredictor::PngPredictor(ByteSink& out, size_t rowBytes) : out_(out), previous_(rowBytes, 0), filtered_(rowBytes + 1)
{
    filtered_[0] = 2;  // Up
}

void PngPredictor::WriteRow(const uint8_t* row)
{
    const size_t n = previous_.size();
    uint8_t* __restrict out = filtered_.data() + 1;
    const uint8_t* __restrict current = row;
    const uint8_t* __restrict previous = previous_.data();
    for (size_t i = 0; i < n; ++i) out[i] = uint8_t(current[i] - previous[i]);
    std::copy(row, row + n, previous_.begin());
    out_.Write(filtered_.data(), filtered_.size());
}

}  // namespace csl
