#include "platform/csl/RawStrip.h"

#include "platform/csl/CslError.h"

#include <fcntl.h>
#include <tiffio.h>
#include <unistd.h>

namespace csl {

namespace {

constexpr size_t kPiece = 1 << 20;

struct RawFile {
    int fd;
    explicit RawFile(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        if (fd < 0) Fail(ErrorCode::InputUnreadable, "cannot reopen " + path);
    }
    ~RawFile() { ::close(fd); }
    void Read(uint64_t offset, uint8_t* data, size_t size) const
    {
        size_t done = 0;
        while (done < size) {
            ssize_t n = ::pread(fd, data + done, size - done, off_t(offset + done));
            if (n <= 0) Fail(ErrorCode::InputUnreadable, "strip beyond the end of the file");
            done += size_t(n);
        }
    }
};

struct StripExtent {
    uint64_t offset;
    uint64_t size;
};

StripExtent FirstStrip(TiffInput& input)
{
    int err = 0;
    StripExtent extent{TIFFGetStrileOffsetWithErr(input.Handle(), 0, &err), TIFFGetStrileByteCountWithErr(input.Handle(), 0, &err)};
    if (err || extent.size == 0 || extent.offset > input.FileSize() || extent.size > input.FileSize() - extent.offset)
        Fail(ErrorCode::InputUnreadable, "strip outside the file");
    return extent;
}

void CopyRange(const RawFile& file, uint64_t offset, uint64_t size, bool reverseBits, ByteSink& sink)
{
    std::vector<uint8_t> piece(std::min<uint64_t>(size, kPiece));
    while (size > 0) {
        size_t part = size_t(std::min<uint64_t>(size, kPiece));
        file.Read(offset, piece.data(), part);
        if (reverseBits) TIFFReverseBits(piece.data(), tmsize_t(part));
        sink.Write(piece.data(), part);
        offset += part;
        size -= part;
    }
}

bool IsJpegStart(const uint8_t* data) { return data[0] == 0xFF && data[1] == 0xD8; }

}  // namespace

void CopyRawStrip(TiffInput& input, const ImageInfo& info, ByteSink& sink)
{
    StripExtent strip = FirstStrip(input);
    RawFile file(input.Path());
    CopyRange(file, strip.offset, strip.size, info.fillOrder == FILLORDER_LSB2MSB, sink);
}

void CopyJpegStrip(TiffInput& input, const ImageInfo& info, ByteSink& sink)
{
    StripExtent strip = FirstStrip(input);
    RawFile file(input.Path());
    uint8_t start[2];
    if (strip.size < 4) Fail(ErrorCode::InputUnreadable, "JPEG strip too short");
    file.Read(strip.offset, start, 2);
    if (!IsJpegStart(start)) Fail(ErrorCode::InputUnreadable, "JPEG strip without a start marker");
    const auto& tables = info.jpegTables;
    if (tables.size() >= 4 && IsJpegStart(tables.data()) && tables[tables.size() - 2] == 0xFF && tables.back() == 0xD9) {
        sink.Write(tables.data(), tables.size() - 2);  // without the tables' end marker
        CopyRange(file, strip.offset + 2, strip.size - 2, false, sink);
        return;
    }
    CopyRange(file, strip.offset, strip.size, false, sink);
}

bool JpegStripMatches(TiffInput& input, const ImageInfo& info, int components)
{
    StripExtent strip = FirstStrip(input);
    RawFile file(input.Path());
    // The frame header follows the few markers that libtiff writes before it.
    std::vector<uint8_t> head(size_t(std::min<uint64_t>(strip.size, 8192)));
    file.Read(strip.offset, head.data(), head.size());
    if (head.size() < 4 || !IsJpegStart(head.data())) return false;
    size_t at = 2;
    while (at + 4 <= head.size()) {
        if (head[at] != 0xFF) return false;
        const uint8_t marker = head[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const size_t length = size_t(head[at + 2]) << 8 | head[at + 3];
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            if (at + 10 > head.size()) return false;
            const uint32_t height = uint32_t(head[at + 5]) << 8 | head[at + 6];
            const uint32_t width = uint32_t(head[at + 7]) << 8 | head[at + 8];
            return head[at + 4] == 8 && height == info.height && width == info.width && head[at + 9] == components;
        }
        if (marker == 0xDA || length < 2) return false;
        at += 2 + length;
    }
    return false;
}

}  // namespace csl
