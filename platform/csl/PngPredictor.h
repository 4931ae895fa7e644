// PNG row prediction ("Up") in front of a compressor: each row gets its filter-type byte. Up
// costs one subtraction a byte and does nearly as well as the adaptive filters on scans and photos.
#pragma once

#include "platform/csl/ByteSink.h"

#include <vector>

namespace csl {

class PngPredictor {
public:
    PngPredictor(ByteSink& out, size_t rowBytes);
    // The row to fill next; WriteRow then predicts and writes it. The two rows take turns, so the
    // previous row is kept without a copy.
    uint8_t* NextRow() { return rows_[current_].data(); }
    void WriteRow();

private:
    ByteSink& out_;
    std::vector<uint8_t> rows_[2];
    int current_ = 0;
    std::vector<uint8_t> filtered_;
};

}  // namespace csl
