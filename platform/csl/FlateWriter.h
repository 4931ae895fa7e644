// zlib-format compression into a sink, streaming, through Intel's ISA-L (igzip): at its level 2
// it is faster than libdeflate's and zlib's fastest levels (measured on scanned photographs: 60
// ms against 100 ms for 10 MB) for a size within a few percent of theirs, and its streaming keeps
// memory bounded whatever the image's size (libdeflate compresses whole buffers only).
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
