// zlib-format compression into a sink, streaming, through Intel's ISA-L (igzip): several times
// faster than zlib or libdeflate at their fast levels for a size within a few percent, and its
// streaming keeps memory bounded whatever the image's size.
#pragma once

#include "platform/csl/ByteSink.h"

#include <memory>
#include <vector>

namespace csl {

class FlateWriter {
public:
    explicit FlateWriter(ByteSink& target);
    ~FlateWriter();
    FlateWriter(const FlateWriter&) = delete;
    FlateWriter& operator=(const FlateWriter&) = delete;

    void Write(const uint8_t* data, size_t size);
    void Finish();

private:
    struct Stream;
    void Pump(const uint8_t* data, size_t size, bool last);

    ByteSink& target_;
    std::unique_ptr<Stream> stream_;
};

// PNG row prediction ("Up") in front of a compressor: each row gets its filter-type byte. Up
// costs one subtraction a byte and does nearly as well as the adaptive filters on scans and photos.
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
