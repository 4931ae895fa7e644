// Compressed strips and tiles copied as they stand, read straight from the file in bounded pieces.
#pragma once

#include "platform/csl/ByteSink.h"
#include "platform/csl/ImageInfo.h"
#include "platform/csl/TiffInput.h"

#include <string>

namespace csl {

struct ChunkExtent {
    uint64_t offset = 0;
    uint64_t size = 0;
};

// The input file opened a second time, for reads that bypass libtiff's buffers.
class RawFile {
public:
    explicit RawFile(const std::string& path);
    ~RawFile();
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;
    // Throws CslError(InputUnreadable) when the file ends first.
    void Read(uint64_t offset, uint8_t* data, size_t size) const;
    void Copy(uint64_t offset, uint64_t size, bool reverseBits, ByteSink& sink) const;

private:
    int fd_;
};

// Where strip or tile index lies; throws CslError(InputUnreadable) when it is empty or outside
// the file.
ChunkExtent ChunkAt(TiffInput& input, uint32_t index);

// Strip or tile index, its bits reversed when the file stores them least significant first.
void CopyRawChunk(TiffInput& input, const ImageInfo& info, const RawFile& file, uint32_t index, ByteSink& sink);
// JPEG data holding RGB, not YCbCr: no colour transform on decoding.
bool IsRgbJpeg(const ImageInfo& info);
// Strip or tile index as a complete JPEG stream: the tables of the JPEGTables tag put in front of
// its frame.
void CopyJpegChunk(TiffInput& input, const ImageInfo& info, const RawFile& file, uint32_t index, ByteSink& sink);

}  // namespace csl
