#include "platform/csl/FlateWriter.h"

#include "platform/csl/CslError.h"

#include <libdeflate.h>
#include <zlib.h>

namespace csl {

namespace {

constexpr uint64_t kWholeBufferLimit = uint64_t(48) << 20;
constexpr int kLibdeflateLevel = 6;
constexpr int kZlibLevel = 3;
constexpr size_t kChunk = 256 << 10;

}  // namespace

struct FlateWriter::Stream {
    z_stream z{};
    std::vector<uint8_t> out = std::vector<uint8_t>(kChunk);
    Stream()
    {
        if (deflateInit(&z, kZlibLevel) != Z_OK) Fail(ErrorCode::Internal, "deflateInit");
    }
    ~Stream() { deflateEnd(&z); }
    void Pump(ByteSink& target, const uint8_t* data, size_t size, int flush)
    {
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = uInt(size);
        int status;
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            status = deflate(&z, flush);
            if (status == Z_STREAM_ERROR) Fail(ErrorCode::Internal, "deflate");
            target.Write(out.data(), out.size() - z.avail_out);
        } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    }
};

FlateWriter::FlateWriter(ByteSink& target, uint64_t expectedBytes) : target_(target)
{
    if (expectedBytes <= kWholeBufferLimit) whole_.reserve(size_t(expectedBytes));
    else stream_ = std::make_unique<Stream>();
}

FlateWriter::~FlateWriter() = default;

void FlateWriter::Write(const uint8_t* data, size_t size)
{
    if (stream_) {
        while (size > 0) {
            size_t part = std::min<size_t>(size, kChunk);
            stream_->Pump(target_, data, part, Z_NO_FLUSH);
            data += part;
            size -= part;
        }
        return;
    }
    whole_.insert(whole_.end(), data, data + size);
}

void FlateWriter::Finish()
{
    if (stream_) {
        stream_->Pump(target_, nullptr, 0, Z_FINISH);
        return;
    }
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(kLibdeflateLevel);
    if (!compressor) Fail(ErrorCode::Internal, "libdeflate_alloc_compressor");
    std::vector<uint8_t> out(libdeflate_zlib_compress_bound(compressor, whole_.size()));
    size_t size = libdeflate_zlib_compress(compressor, whole_.data(), whole_.size(), out.data(), out.size());
    libdeflate_free_compressor(compressor);
    if (size == 0) Fail(ErrorCode::Internal, "libdeflate_zlib_compress");
    target_.Write(out.data(), size);
    std::vector<uint8_t>().swap(whole_);
}

PngPredictor::PngPredictor(FlateWriter& writer, size_t rowBytes)
    : writer_(writer), previous_(rowBytes, 0), filtered_(rowBytes + 1)
{
    filtered_[0] = 2;  // Up: each byte minus the byte above; rows of scans and photos repeat
}

void PngPredictor::WriteRow(const uint8_t* row)
{
    const size_t n = previous_.size();
    uint8_t* out = filtered_.data() + 1;
    for (size_t i = 0; i < n; ++i) out[i] = uint8_t(row[i] - previous_[i]);
    std::copy(row, row + n, previous_.begin());
    writer_.Write(filtered_.data(), filtered_.size());
}

}  // namespace csl
