/*
 * Streams data through one ISA-L zlib stream into a sink, 256 KiB of output at a time, and applies
 * PNG Up prediction to rows ahead of a sink.
 */
#include "platform/csl/FlateWriter.h"

#include "platform/csl/CslError.h"

#include <isa-l/igzip_lib.h>

namespace csl {

namespace {

constexpr int kLevel = 2;
constexpr size_t kLevelBuffer = ISAL_DEF_LVL2_DEFAULT;
constexpr size_t kOutputChunk = 256 << 10;

}  // namespace

struct FlateWriter::Stream {
    isal_zstream z{};
    std::vector<uint8_t> levelBuffer = std::vector<uint8_t>(kLevelBuffer);
    std::vector<uint8_t> out = std::vector<uint8_t>(kOutputChunk);
};

FlateWriter::FlateWriter(ByteSink& target) : target_(target), stream_(std::make_unique<Stream>())
{
    isal_zstream& z = stream_->z;
    isal_deflate_init(&z);
    // IGZIP_ZLIB makes igzip write the zlib header and the Adler-32 trailer itself.
    z.gzip_flag = IGZIP_ZLIB;
    z.level = kLevel;
    z.level_buf = stream_->levelBuffer.data();
    z.level_buf_size = uint32_t(stream_->levelBuffer.size());
    z.flush = NO_FLUSH;
}

FlateWriter::~FlateWriter() = default;

void FlateWriter::Pump(const uint8_t* data, size_t size, bool last)
{
    isal_zstream& z = stream_->z;
    z.next_in = const_cast<uint8_t*>(data);
    z.avail_in = uint32_t(size);
    z.end_of_stream = last ? 1 : 0;
    // The loop runs until all input is taken and a pass leaves room in the output. When ending, it
    // also runs until igzip reaches its end state. Each pass writes what it produced, which may be
    // nothing.
    do {
        z.next_out = stream_->out.data();
        z.avail_out = uint32_t(stream_->out.size());
        if (isal_deflate(&z) != COMP_OK) Fail(ErrorCode::Internal, "isal_deflate");
        target_.Write(stream_->out.data(), stream_->out.size() - z.avail_out);
    } while (z.avail_in > 0 || z.avail_out == 0 || (last && z.internal_state.state != ZSTATE_END));
}

void FlateWriter::Write(const uint8_t* data, size_t size)
{
    // Splitting writes into 1 GiB calls keeps each size within the 32-bit avail_in.
    constexpr size_t kMaxCall = size_t(1) << 30;
    while (size > 0) {
        const size_t part = std::min(size, kMaxCall);
        Pump(data, part, false);
        data += part;
        size -= part;
    }
}

// This pushes no input with end_of_stream set, which writes the final block and the trailer.
void FlateWriter::Finish() { Pump(nullptr, 0, true); }

PngPredictor::PngPredictor(ByteSink& out, size_t rowBytes) : out_(out), previous_(rowBytes, 0), filtered_(rowBytes + 1)
{
    // The filter-type byte never changes, so it is set once and each row overwrites only the bytes
    // after it.
    filtered_[0] = 2;  // Up
}

void PngPredictor::WriteRow(const uint8_t* row)
{
    const size_t n = previous_.size();
    uint8_t* __restrict out = filtered_.data() + 1;
    const uint8_t* __restrict current = row;
    const uint8_t* __restrict previous = previous_.data();
    // The subtraction wraps modulo 256: 10 under 250 gives 16. The first row is compared against
    // zeros, so it passes through unchanged.
    for (size_t i = 0; i < n; ++i) out[i] = uint8_t(current[i] - previous[i]);
    std::copy(row, row + n, previous_.begin());
    out_.Write(filtered_.data(), filtered_.size());
}

}  // namespace csl
