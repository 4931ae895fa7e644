// Raw Deflate of one segment of a stream through Intel's ISA-L (igzip). At its level 2 igzip is
// faster than libdeflate's and zlib's fastest levels (on scanned photographs: 60 ms against 100
// ms for 10 MB) for a size within a few percent of theirs. Segments compressed apart join into
// one valid stream: each but the last ends on a byte boundary with an empty stored block, the
// last with the final block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace csl {

// Compresses segments one after the other, reusing its working memory (one per worker thread).
class SegmentDeflater {
public:
    SegmentDeflater();
    // Replaces out's contents with the compressed segment; out's memory is reused.
    void Deflate(const uint8_t* data, size_t size, bool last, std::vector<uint8_t>& out);

private:
    std::vector<uint8_t> levelBuffer_;
};

// The two bytes that open a zlib stream of Deflate data with a 32 KB window.
constexpr uint8_t kZlibHeader[2] = {0x78, 0x01};

// The running Adler-32 checksum that closes a zlib stream (start with 1).
uint32_t UpdateAdler32(uint32_t adler, const uint8_t* data, size_t size);

}  // namespace csl
