/*
 * Copies compressed strips and tiles of a TIFF image into a ByteSink without decoding them,
 * reading through a second descriptor with pread in pieces of at most 64 KiB. ChunkAt asks libtiff
 * only for a chunk's offset and byte count and checks both against the file size. CopyRawChunk
 * then streams those bytes, reversing their bit order when the fill order is least significant
 * first. CopyJpegChunk instead builds a complete JPEG stream from a prefix, the shared tables and
 * the chunk's own data.
 */
#include "platform/csl/RawStrip.h"

#include "platform/csl/CslError.h"
#include "platform/csl/JpegHeader.h"
#include "platform/csl/Translation.h"

#include <fcntl.h>
#include <memory>
#include <tiffio.h>
#include <unistd.h>

namespace csl {

namespace {

// Small enough to stay in the cache between the read and the write; not zeroed before each use.
constexpr size_t kPiece = 64 << 10;

bool IsJpegStart(const uint8_t* data) { return data[0] == 0xFF && data[1] == 0xD8; }

}  // namespace

RawFile::RawFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
{
    // A failed open throws through Fail, so the destructor only ever closes a descriptor that was
    // opened.
    if (fd_ < 0) Fail(ErrorCode::InputUnreadable, Formatted(Tr("cannot reopen %s"), path.c_str()));
}

RawFile::~RawFile() { ::close(fd_); }

void RawFile::Read(uint64_t offset, uint8_t* data, size_t size) const
{
    size_t done = 0;
    while (done < size) {
        // pread may return fewer bytes than asked, so the loop resumes at offset + done; a zero
        // return (end of file) or an error throws instead of looping forever.
        ssize_t n = ::pread(fd_, data + done, size - done, off_t(offset + done));
        if (n <= 0) Fail(ErrorCode::InputUnreadable, Tr("strip beyond the end of the file"));
        done += size_t(n);
    }
}

void RawFile::Copy(uint64_t offset, uint64_t size, bool reverseBits, ByteSink& sink) const
{
    // The buffer holds the smaller of the whole copy and one piece: a 10-byte strip allocates 10
    // bytes, while a 1 MiB strip reuses one 64 KiB buffer 16 times.
    const std::unique_ptr<uint8_t[]> piece(new uint8_t[size_t(std::min<uint64_t>(size, kPiece))]);
    while (size > 0) {
        size_t part = size_t(std::min<uint64_t>(size, kPiece));
        Read(offset, piece.get(), part);
        if (reverseBits) TIFFReverseBits(piece.get(), tmsize_t(part));
        sink.Write(piece.get(), part);
        offset += part;
        size -= part;
    }
}

bool IsRgbJpeg(const ImageInfo& info) { return info.photometric == PHOTOMETRIC_RGB && info.samplesPerPixel == 3; }

ChunkExtent ChunkAt(TiffInput& input, uint32_t index)
{
    int err = 0;
    ChunkExtent extent{TIFFGetStrileOffsetWithErr(input.Handle(), index, &err),
                       TIFFGetStrileByteCountWithErr(input.Handle(), index, &err)};
    // The size is compared with the room left after the offset rather than with offset + size, so
    // a huge byte count cannot wrap around; with a 1000-byte file, offset 900 and size 200 fail
    // because 200 > 100. err is shared by both calls, so a failure in either one counts.
    if (err || extent.size == 0 || extent.offset > input.FileSize() || extent.size > input.FileSize() - extent.offset)
        Fail(ErrorCode::InputUnreadable, Tr("strip outside the file"));
    return extent;
}

void CopyRawChunk(TiffInput& input, const ImageInfo& info, const RawFile& file, uint32_t index, ByteSink& sink)
{
    const ChunkExtent chunk = ChunkAt(input, index);
    file.Copy(chunk.offset, chunk.size, info.fillOrder == FILLORDER_LSB2MSB, sink);
}

void CopyJpegChunk(TiffInput& input, const ImageInfo& info, const RawFile& file, uint32_t index, ByteSink& sink)
{
    const ChunkExtent chunk = ChunkAt(input, index);
    uint8_t start[2];
    // Checked before the two-byte start marker is read, so the read and the size - 2 copy below
    // stay inside the chunk.
    if (chunk.size < 4) Fail(ErrorCode::InputUnreadable, Tr("JPEG strip too short"));
    file.Read(chunk.offset, start, 2);
    if (!IsJpegStart(start)) Fail(ErrorCode::InputUnreadable, Tr("JPEG strip without a start marker"));
    // The chunk's own start marker is not copied; the prefix from JpegStart, chosen by whether the
    // data is RGB, takes its place.
    const auto jpegStart = JpegStart(IsRgbJpeg(info));
    sink.Write(jpegStart.data(), jpegStart.size());
    if (IsTablesStream(info.jpegTables))  // without the tables' start and end markers
        sink.Write(info.jpegTables.data() + 2, info.jpegTables.size() - 4);
    // Copying begins two bytes in, past the chunk's start marker, and JPEG bytes are never
    // bit-reversed.
    file.Copy(chunk.offset + 2, chunk.size - 2, false, sink);
}

}  // namespace csl
