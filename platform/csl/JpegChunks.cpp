/*
 * Decides whether an image's JPEG strips or tiles can be carried undecoded, and writes joined
 * strips as one stream. SurveyJpegChunks reads the leading bytes of each chunk at the offset from
 * ChunkAt, parses its header and checks it against the chunk's box from ChunkGeometry; for strips
 * it also tests whether each repeats the first strip's header so that restart markers can join
 * them. WriteWholeJpeg relies on that survey: it reuses the first strip's dataAt for every strip
 * and drops each strip's last two bytes, which Joins checked are EOI.
 */
#include "platform/csl/JpegChunks.h"

#include "platform/csl/CslError.h"
#include "platform/csl/JpegHeader.h"
#include "platform/csl/RawStrip.h"
#include "platform/csl/Translation.h"

#include <tiffio.h>

namespace csl {

namespace {

// A header that does not fit wholly in these bytes fails to parse, and the image is then decoded.
constexpr size_t kHeadBytes = 4096;  // the markers libtiff and scanners put in front of the data
constexpr uint32_t kMaxChunks = 1 << 16;

struct Head {
    std::vector<uint8_t> bytes;
    JpegHeader header;
};

bool ReadHead(const RawFile& file, const ChunkExtent& chunk, Head& head)
{
    head.bytes.resize(size_t(std::min<uint64_t>(chunk.size, kHeadBytes)));
    file.Read(chunk.offset, head.bytes.data(), head.bytes.size());
    return ParseJpegHeader(head.bytes.data(), head.bytes.size(), head.header);
}

bool EndsWithEoi(const RawFile& file, const ChunkExtent& chunk)
{
    uint8_t end[2];
    file.Read(chunk.offset + chunk.size - 2, end, 2);
    return end[0] == 0xFF && end[1] == 0xD9;
}

// Restart interval of one strip in MCUs, or 0 when strips cannot end restart intervals.
uint32_t StripInterval(const ImageInfo& info, const JpegHeader& header)
{
    const uint32_t mcuWidth = McuWidth(header), mcuHeight = McuHeight(header);
    // With 4:2:0 sampling the MCU is 16 pixels square: 16 rows per strip and width 1000 give 63
    // MCUs per strip, while 8 rows per strip give 0, since a strip would end inside an MCU. The
    // DRI field holds 16 bits, hence the limit.
    if (info.rowsPerStrip % mcuHeight != 0) return 0;
    const uint64_t interval = (uint64_t(info.width) + mcuWidth - 1) / mcuWidth * (info.rowsPerStrip / mcuHeight);
    return interval <= 0xFFFF ? uint32_t(interval) : 0;
}

bool Joins(const Head& first, const Head& strip, const RawFile& file, const ChunkExtent& chunk)
{
    const JpegHeader& a = first.header;
    const JpegHeader& b = strip.header;
    // chunk.size is tested before EndsWithEoi, so a strip too short to hold its header and EOI is
    // rejected without reading its last two bytes.
    return b.frameMarker != 0xC2 && !b.restartInterval && b.scanComponents == b.components &&
           b.frameAt == a.frameAt && b.scanAt == a.scanAt && b.dataAt == a.dataAt && chunk.size >= b.dataAt + 2 &&
           SameHeaderButHeight(first.bytes.data(), strip.bytes.data(), a) && EndsWithEoi(file, chunk);
}

}  // namespace

JpegFit SurveyJpegChunks(TiffInput& input, const ImageInfo& info)
{
    if ((info.planar == PLANARCONFIG_SEPARATE && info.samplesPerPixel > 1) || info.chunkCount > kMaxChunks) return JpegFit::None;
    RawFile file(input.Path());
    Head first, head;
    // Tiles never join; once joins is false the loop still checks each chunk, for PerChunk.
    bool joins = !info.tiled;
    for (uint32_t i = 0; i < info.chunkCount; ++i) {
        const ChunkExtent chunk = ChunkAt(input, i);
        Head& current = i == 0 ? first : head;
        if (!ReadHead(file, chunk, current)) return JpegFit::None;
        const JpegHeader& h = current.header;
        const ChunkBox box = ChunkGeometry(info, i);
        if (h.precision != 8 || h.width != box.width || h.height != box.height || h.components != info.samplesPerPixel)
            return JpegFit::None;
        // Readers differ on whether Adobe's marker inverts CMYK; decoded, the page shows libtiff's inks.
        if (h.components == 4 && h.adobe) return JpegFit::None;
        // A single chunk, or strips already found not to join, need only the checks above; a
        // single strip then ends as Whole, a single tile as PerChunk.
        if (info.chunkCount == 1 || !joins) continue;
        // The first strip fixes the interval; Joins then compares it with itself, so only its
        // length and EOI decide for it.
        if (i == 0) joins = StripInterval(info, h) != 0;
        joins = joins && Joins(first, current, file, chunk);
    }
    return joins ? JpegFit::Whole : JpegFit::PerChunk;
}

void WriteWholeJpeg(TiffInput& input, const ImageInfo& info, ByteSink& sink)
{
    RawFile file(input.Path());
    if (info.chunkCount == 1) {
        CopyJpegChunk(input, info, file, 0, sink);
        return;
    }
    Head first;
    if (!ReadHead(file, ChunkAt(input, 0), first)) Fail(ErrorCode::InputUnreadable, Tr("JPEG strip without a header"));
    const JpegHeader& header = first.header;
    const auto joined = JoinedJpegHeader(info.jpegTables, IsRgbJpeg(info), first.bytes.data(), header, info.height, StripInterval(info, header));
    sink.Write(joined.data(), joined.size());
    for (uint32_t i = 0; i < info.chunkCount; ++i) {
        const ChunkExtent chunk = ChunkAt(input, i);
        if (chunk.size < header.dataAt + 2) Fail(ErrorCode::InputUnreadable, Tr("JPEG strip shorter than its header"));
        // The first strip's dataAt serves every strip, which Joins required to be the same.
        file.Copy(chunk.offset + header.dataAt, chunk.size - header.dataAt - 2, false, sink);
        // Each strip but the last is followed by RSTn, n cycling 0 to 7, and the last by EOI:
        // three strips end with D0, D1, D9.
        const uint8_t marker[2] = {0xFF, uint8_t(i + 1 < info.chunkCount ? 0xD0 + i % 8 : 0xD9)};
        sink.Write(marker, 2);
    }
}

}  // namespace csl
