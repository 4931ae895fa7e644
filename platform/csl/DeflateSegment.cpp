/*
 * Deflates one segment at a time with ISA-L level 2 into a caller-provided buffer, growing the
 * buffer until the segment's flush or final block fits.
 */
#include "platform/csl/DeflateSegment.h"

#include "platform/csl/CslError.h"

#include <isa-l/igzip_lib.h>

namespace csl {

namespace {
constexpr int kLevel = 2;
constexpr size_t kLevelBuffer = ISAL_DEF_LVL2_DEFAULT;
}  // namespace

SegmentDeflater::SegmentDeflater() : levelBuffer_(kLevelBuffer) {}

void SegmentDeflater::Deflate(const uint8_t* data, size_t size, bool last, std::vector<uint8_t>& out)
{
    // avail_in is 32 bits wide, so a longer segment could not be passed in one go.
    if (size > UINT32_MAX) Fail(ErrorCode::Internal, "segment too large");
    std::vector<uint8_t>& levelBuffer = levelBuffer_;
    isal_zstream z;
    isal_deflate_init(&z);
    z.gzip_flag = IGZIP_DEFLATE;
    z.level = kLevel;
    z.level_buf = levelBuffer.data();
    z.level_buf_size = uint32_t(levelBuffer.size());
    // A sync flush ends a middle segment on a byte boundary. The last segment uses end_of_stream
    // instead.
    z.flush = last ? NO_FLUSH : SYNC_FLUSH;
    z.end_of_stream = last ? 1 : 0;
    z.next_in = const_cast<uint8_t*>(data);
    z.avail_in = uint32_t(size);

    // The first guess is the input size plus an eighth plus 1 KiB, so even data that barely
    // compresses usually fits on the first pass.
    out.resize(size + size / 8 + 1024);
    size_t used = 0;
    for (;;) {
        z.next_out = out.data() + used;
        z.avail_out = uint32_t(out.size() - used);
        if (isal_deflate(&z) != COMP_OK) Fail(ErrorCode::Internal, "isal_deflate");
        used = out.size() - z.avail_out;
        // All input taken and room left over: the flush or the final block is written.
        const bool complete = last ? z.internal_state.state == ZSTATE_END : z.avail_in == 0 && z.avail_out > 0;
        if (complete) break;
        // When the output fills, it doubles and deflating resumes where it stopped.
        if (z.avail_out == 0) out.resize(out.size() * 2);
    }
    // This trims the buffer to the bytes produced, keeping its capacity for the next segment.
    out.resize(used);
}

uint32_t UpdateAdler32(uint32_t adler, const uint8_t* data, size_t size)
{
    return isal_adler32(adler, data, uint64_t(size));
}

}  // namespace csl
