// PNG row prediction ("Up") in front of a compressor: each row gets its filter-type byte. Up
// costs one subtraction a byte and does nearly as well as the adaptive filters on scans and photos.
#pragma once

#include "platform/csl/ByteSink.h"

#include <vector>

namespace csl {

class PngPredictor {
public:
    PngPredictor(ByteSink& out, size_t rowBytes);
    void WriteRow(const uint8_t* row);

private:
    ByteSink& out_;
    std::vector<uint8_t> previous_;
    std::vector<uint8_t> filtered_;
};

}  // namespace csl
