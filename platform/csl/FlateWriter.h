// zlib-format compression into a sink. Images up to a few tens of megabytes are compressed in one
// call to libdeflate (faster and smaller than zlib at the same level); larger ones stream through
// zlib so that memory stays bounded.
#pragma once

#include "platform/csl/ByteSink.h"

#include <memory>

namespace csl {

class FlateWriter {
public:
    // expectedBytes: the uncompressed size, which chooses between the two ways.
    FlateWriter(ByteSink& target, uint64_t expectedBytes);
    ~FlateWriter();
    FlateWriter(const FlateWriter&) = delete;
    FlateWriter& operator=(const FlateWriter&) = delete;

    void Write(const uint8_t* data, size_t size);
    void Finish();

private:
    struct Stream;
    ByteSink& target_;
    std::vector<uint8_t> whole_;
    std::unique_ptr<Stream> stream_;
};

// PNG row prediction ("Up") in front of a FlateWriter: each row gets its filter-type byte.
class PngPredictor {
public:
    PngPredictor(FlateWriter& writer, size_t rowBytes);
    void WriteRow(const uint8_t* row);

private:
    FlateWriter& writer_;
    std::vector<uint8_t> previous_;
    std::vector<uint8_t> filtered_;
};

}  // namespace csl
