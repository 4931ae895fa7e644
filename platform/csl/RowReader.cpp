/*
 * Hands the decoded rows of a TIFF image to a callback, top to bottom, choosing in ForEachRow
 * between an RGBA conversion, tiles, single scanlines, whole strips, and strips or tile rows
 * decoded in turn with a helper thread. The constructor fixes the row layout and rowBytes_, the
 * bytes in one row of one plane, and may set libtiff pseudo-tags that change what decoding yields,
 * so it has to run before any read. Every buffer is sized through CheckedBufferSize. libtiff
 * failures become CslError through ThrowIfFailed or Fail, with strip, tile and row numbers
 * reported one-based.
 */
#include "platform/csl/RowReader.h"

#include "platform/csl/CslError.h"
#include "platform/csl/Translation.h"

#include <cstring>
#include <future>
#include <tiffio.h>

namespace csl {

namespace {

// Largest band kept in memory; larger strips are decoded row by row.
constexpr uint64_t kMaxBandBytes = uint64_t(64) << 20;
// Limit on one decoded row of one plane, checked in the constructor.
constexpr uint64_t kMaxRowBytes = uint64_t(16) << 20;
// Strips larger than this are decoded row by row, so that the rows reach the Deflate workers while
// the rest of the strip is still being decoded (a photograph is often one strip of 10 MB or more).
constexpr uint64_t kStreamedBandBytes = uint64_t(2) << 20;
// Rows of tiles up to this size decode on two threads (three such bands in memory at once).
constexpr uint64_t kSharedBandBytes = uint64_t(16) << 20;

// Chunks (strips, tiles, bands) of size that cover total, without overflowing near 2^32.
uint32_t ChunksCovering(uint32_t total, uint32_t size) { return uint32_t((uint64_t(total) + size - 1) / size); }

// Codecs whose decoding costs more than handing the rows on; JPEG keeps its colour mode per handle.
bool CostlyToDecode(uint16_t compression)
{
    return compression == COMPRESSION_LZW || compression == COMPRESSION_ADOBE_DEFLATE ||
           compression == COMPRESSION_DEFLATE || compression == COMPRESSION_PACKBITS;
}

void DecodeStrip(TiffInput& input, uint32_t strip, uint8_t* band, tmsize_t wanted)
{
    // TIFFReadEncodedStrip returns the bytes it decoded; fewer than wanted, or an error libtiff
    // reported to input during the call, counts as failure. ThrowIfFailed runs first, so a
    // reported libtiff error is named as damage; if it returns, the strip was only short.
    const tmsize_t got = TIFFReadEncodedStrip(input.Handle(), strip, band, wanted);
    if (got < wanted || input.ErrorSeen()) {
        input.ThrowIfFailed([&] { return Formatted(Tr("strip %u is damaged"), strip + 1); });
        Fail(ErrorCode::InputUnreadable, Formatted(Tr("strip %u is short"), strip + 1));
    }
}

}  // namespace

size_t CheckedBufferSize(uint64_t a, uint64_t b, uint64_t c)
{
    // A zero dimension gives an empty buffer rather than an error.
    if (a == 0 || b == 0 || c == 0) return 0;
    // Each factor, then the partial product, is checked before the next multiplication, so nothing
    // overflows 64 bits: a*b is tested only when a and b are each at most 2^26, and a*b*c only
    // when a*b is at most 2^26. For example, 65536-byte rows in a band of 2048 rows (128 MiB)
    // fail.
    if (a > kMaxBandBytes || b > kMaxBandBytes || c > kMaxBandBytes || a * b > kMaxBandBytes ||
        a * b * c > kMaxBandBytes)
        Fail(ErrorCode::TooLarge, Tr("a band of the image is beyond the memory limit"));
    return size_t(a * b * c);
}

void CopyBits(const uint8_t* from, uint64_t bitCount, uint8_t* to, uint64_t toBit)
{
    uint8_t* out = to + toBit / 8;
    const unsigned shift = unsigned(toBit % 8);
    if (shift == 0) {
        // At a byte boundary the whole bytes are copied directly; with bitCount 12, one byte is
        // copied and rest is 4.
        std::memcpy(out, from, size_t(bitCount / 8));
        const unsigned rest = unsigned(bitCount % 8);
        if (rest) {
            // With rest 4 the mask is 0xF0: the top four bits come from the source and the low
            // four bits of the target byte are kept.
            const uint8_t mask = uint8_t(0xFF00u >> rest);
            out[bitCount / 8] = uint8_t((out[bitCount / 8] & ~mask) | (from[bitCount / 8] & mask));
        }
        return;
    }
    // Each source byte straddles two target bytes; the second is touched only when bits land there.
    for (uint64_t done = 0; done < bitCount; done += 8) {
        const unsigned take = unsigned(std::min<uint64_t>(8, bitCount - done));
        // The mask keeps the take leading bits of the source byte, which is 0xFF for a full byte
        // and 0xE0 for the last three bits.
        const unsigned mask = 0xFF00u >> take & 0xFFu;
        const unsigned bits = from[done / 8] & mask;
        uint8_t* at = out + done / 8;
        // With shift 3 and a full byte, bits >> 3 fills the low five bits of at[0]; since 3 + 8 >
        // 8, the source's low three bits go to the top three bits of at[1] through bits << 5.
        at[0] = uint8_t((at[0] & ~(mask >> shift)) | (bits >> shift));
        if (shift + take > 8) at[1] = uint8_t((at[1] & ~(mask << (8 - shift))) | (bits << (8 - shift) & 0xFFu));
    }
}

RowReader::RowReader(TiffInput& input, const ImageInfo& info, const ImagePlan& plan)
    : input_(input), info_(info), plan_(plan)
{
    TIFF* tiff = input_.Handle();
    layout_.width = info.width;
    // The RGBA route always yields one plane of 8-bit RGB, whatever is stored.
    if (plan.route == Route::DecodeRgba) {
        layout_.samplesPerPlane = 3;
        layout_.bits = 8;
        rowBytes_ = uint64_t(info.width) * 3;
    } else if (plan.form == SampleForm::LogLuv8) {
        // Asks libtiff's SGILog codec for 8-bit samples, so a row holds storedColourSamples bytes
        // per pixel.
        TIFFSetField(tiff, TIFFTAG_SGILOGDATAFMT, SGILOGDATAFMT_8BIT);
        layout_.samplesPerPlane = plan.storedColourSamples;
        layout_.bits = 8;
        rowBytes_ = uint64_t(info.width) * uint64_t(plan.storedColourSamples);
    } else {
        // Set before any decoding so that libtiff's JPEG codec returns RGB; rows then hold three
        // 8-bit samples per pixel, whatever the file stores.
        if (plan.jpegAsRgb) TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        // Separate planes matter only with more than one sample; a single sample is one plane
        // either way.
        bool separate = info.planar == PLANARCONFIG_SEPARATE && info.samplesPerPixel > 1;
        layout_.planes = separate ? info.samplesPerPixel : 1;
        layout_.samplesPerPlane = plan.jpegAsRgb ? 3 : separate ? 1 : info.samplesPerPixel;
        layout_.bits = plan.jpegAsRgb ? 8 : info.bitsPerSample;
        // Rounded up to whole bytes: 12 one-bit pixels take 2 bytes.
        rowBytes_ = (uint64_t(info.width) * layout_.samplesPerPlane * layout_.bits + 7) / 8;
    }
    if (rowBytes_ > kMaxRowBytes) Fail(ErrorCode::TooLarge, Tr("a row of the image is beyond the memory limit"));
}

void RowReader::ForEachRow(const std::function<void(const uint8_t* const*)>& onRow)
{
    if (plan_.route == Route::DecodeRgba) return ReadRgba(onRow);
    if (info_.tiled) return ReadTiles(onRow);
    // Bytes in one full strip of one plane.
    const uint64_t band = rowBytes_ * info_.rowsPerStrip;
    // libtiff decodes JPEG strips into whole MCU rows; those are read a strip at a time.
    const bool streamed = band > kStreamedBandBytes && info_.compression != COMPRESSION_JPEG;
    // Only single-plane images read row by row. A 4000-pixel RGB 8-bit row is 12000 bytes, so one
    // 3000-row strip is 36 MB, over 2 MiB, and is read by scanline unless it is JPEG.
    if (layout_.planes == 1 && (band > kMaxBandBytes || streamed)) return ReadScanlines(onRow);
    // Two decoding threads pay off only with at least four strips and a codec from CostlyToDecode.
    if (layout_.planes == 1 && info_.chunkCount >= 4 && CostlyToDecode(info_.compression)) return ReadStripsInTurn(onRow);
    ReadStrips(onRow);
}

void RowReader::ReadStrips(const std::function<void(const uint8_t* const*)>& onRow)
{
    TIFF* tiff = input_.Handle();
    const uint32_t rps = info_.rowsPerStrip;
    // With separate planes, the strips of plane 0 come first in the file, so the strip of plane p
    // is strip + p * stripsPerPlane.
    const uint32_t stripsPerPlane = ChunksCovering(info_.height, rps);
    const size_t bandBytes = CheckedBufferSize(rowBytes_, rps);
    std::vector<std::vector<uint8_t>> bands(layout_.planes, std::vector<uint8_t>(bandBytes));
    std::vector<const uint8_t*> rows(layout_.planes);
    for (uint32_t strip = 0; strip < stripsPerPlane; ++strip) {
        const uint32_t firstRow = strip * rps;
        // The last strip may be shorter: 10 rows in strips of 4 give 4, 4 and 2 rows.
        const uint32_t count = std::min(rps, info_.height - firstRow);
        // Only the rows present are asked for, so a short last strip is not reported as short.
        const tmsize_t wanted = tmsize_t(rowBytes_ * count);
        for (int p = 0; p < layout_.planes; ++p) {
            tmsize_t got = TIFFReadEncodedStrip(tiff, strip + uint32_t(p) * stripsPerPlane, bands[p].data(), wanted);
            if (got < wanted || input_.ErrorSeen()) {
                const uint32_t number = strip + uint32_t(p) * stripsPerPlane + 1;
                input_.ThrowIfFailed([&] { return Formatted(Tr("strip %u is damaged"), number); });
                Fail(ErrorCode::InputUnreadable, Formatted(Tr("strip %u is short"), number));
            }
        }
        for (uint32_t r = 0; r < count; ++r) {
            // Each plane's pointer is set to the same row r of its own band.
            for (int p = 0; p < layout_.planes; ++p) rows[p] = bands[p].data() + r * rowBytes_;
            onRow(rows.data());
        }
    }
}

void RowReader::ReadBandsInTurn(uint32_t bandRows, const BandDecoder& mainDecoder, const BandDecoder& helperDecoder,
                                const std::function<void(const uint8_t* const*)>& onRow)
{
    // Bands (strips, rows of tiles) decode independently: a helper thread with its own handle on
    // the file decodes the odd bands while this one decodes the even bands and hands on their
    // rows. The helper alternates between two buffers so that it decodes the next odd band while
    // this thread hands on the rows of the last one.
    TiffInput helper(input_.Path());
    // The helper opens the file a second time, so the two threads never share one libtiff handle.
    helper.Select(int(TIFFCurrentDirectory(input_.Handle())) + 1);
    const uint32_t bands = ChunksCovering(info_.height, bandRows);
    const size_t bandBytes = CheckedBufferSize(rowBytes_, bandRows);
    std::vector<uint8_t> band(bandBytes);
    // Odd band i goes to buffer i / 2 % 2 (band 1 to buffer 0, band 3 to buffer 1, band 5 to
    // buffer 0), so the helper writes one buffer while this thread hands on rows from the other.
    std::vector<uint8_t> helperBands[2] = {std::vector<uint8_t>(bandBytes), std::vector<uint8_t>(bandBytes)};
    auto handOn = [&](const uint8_t* data, uint32_t index) {
        const uint32_t count = std::min(bandRows, info_.height - index * bandRows);
        for (uint32_t r = 0; r < count; ++r) {
            const uint8_t* row = data + r * rowBytes_;
            onRow(&row);
        }
    };
    auto decodeOdd = [&](uint32_t index) {
        // Captures by reference. A future from std::async waits in its destructor, and odd is
        // destroyed before helper and helperBands, so an unread future (after a break or an
        // exception) still finishes before what it uses goes away.
        return std::async(std::launch::async, [&helper, &helperBands, &helperDecoder, index] {
            helperDecoder(helper, index, helperBands[index / 2 % 2].data());
        });
    };
    std::future<void> odd = decodeOdd(1);
    // With 5 bands, this thread decodes 0, 2 and 4; the helper decodes 1, then 3 after band 1 is
    // collected, and no band 5 is started since 2 + 3 is not below 5.
    for (uint64_t index = 0; index < bands; index += 2) {
        mainDecoder(input_, uint32_t(index), band.data());
        handOn(band.data(), uint32_t(index));
        if (index + 1 >= bands) break;
        // get waits for the odd band and rethrows any exception from the helper's decoder.
        odd.get();
        if (index + 3 < bands) odd = decodeOdd(uint32_t(index + 3));
        handOn(helperBands[(index + 1) / 2 % 2].data(), uint32_t(index + 1));
    }
}

void RowReader::ReadStripsInTurn(const std::function<void(const uint8_t* const*)>& onRow)
{
    const uint32_t rps = info_.rowsPerStrip;
    const BandDecoder decoder = [this, rps](TiffInput& input, uint32_t strip, uint8_t* band) {
        // The last strip asks only for its remaining rows, as ReadStrips does.
        DecodeStrip(input, strip, band, tmsize_t(rowBytes_ * std::min(rps, info_.height - strip * rps)));
    };
    ReadBandsInTurn(rps, decoder, decoder, onRow);
}

void RowReader::ReadScanlines(const std::function<void(const uint8_t* const*)>& onRow)
{
    TIFF* tiff = input_.Handle();
    // The buffer is at least TIFFScanlineSize64, because libtiff writes a whole scanline of its
    // own size into it.
    std::vector<uint8_t> row(std::max<uint64_t>(rowBytes_, uint64_t(TIFFScanlineSize64(tiff))));
    const uint8_t* rows[1] = {row.data()};
    for (uint32_t r = 0; r < info_.height; ++r) {
        // Rows are asked for in order 0, 1, 2, and so on.
        if (TIFFReadScanline(tiff, row.data(), r, 0) < 0 || input_.ErrorSeen()) {
            input_.ThrowIfFailed([&] { return Formatted(Tr("row %u is damaged"), r + 1); });
            Fail(ErrorCode::InputUnreadable, Formatted(Tr("row %u cannot be read"), r + 1));
        }
        onRow(rows);
    }
}

void RowReader::DecodeTileRow(TiffInput& input, uint32_t y, int plane, uint8_t* band, std::vector<uint8_t>& tile) const
{
    TIFF* tiff = input.Handle();
    const uint32_t tw = info_.tileWidth, th = info_.tileHeight;
    const uint64_t pixelBits = uint64_t(layout_.samplesPerPlane) * layout_.bits;
    // One row of one tile, rounded up to whole bytes.
    const uint64_t tileRowBytes = (tw * pixelBits + 7) / 8;
    const uint32_t count = std::min(th, info_.height - y);
    const uint32_t across = ChunksCovering(info_.width, tw);
    for (uint32_t c = 0; c < across; ++c) {
        // TIFFComputeTile maps the pixel position of column c on this tile row, in the given
        // plane, to a tile index.
        uint32_t index = TIFFComputeTile(tiff, c * tw, y, 0, uint16_t(plane));
        const tmsize_t got = TIFFReadEncodedTile(tiff, index, tile.data(), tmsize_t(tile.size()));
        if (got < 0 || input.ErrorSeen()) {
            input.ThrowIfFailed([&] { return Formatted(Tr("tile %u is damaged"), index + 1); });
            Fail(ErrorCode::InputUnreadable, Formatted(Tr("tile %u cannot be read"), index + 1));
        }
        // The tile has to hold at least the rows that fall inside the image; a tile on the bottom
        // edge needs only count rows.
        if (uint64_t(got) < tileRowBytes * count)
            Fail(ErrorCode::InputUnreadable, Formatted(Tr("tile %u is short"), index + 1));
        // Tiles need not span a whole number of bytes (a 1-bit tile 12 pixels wide): each tile
        // row goes to its bit position in the band, cut at the image's right edge.
        const uint64_t x = uint64_t(c) * tw;
        // A right-edge tile is cut at the image edge: with width 100 and 64-pixel tiles, the
        // second tile starts at x = 64 and contributes 36 pixels.
        const uint64_t bits = std::min<uint64_t>(tw, info_.width - x) * pixelBits;
        for (uint32_t r = 0; r < count; ++r) CopyBits(tile.data() + r * tileRowBytes, bits, band + r * rowBytes_, x * pixelBits);
    }
}

void RowReader::ReadTiles(const std::function<void(const uint8_t* const*)>& onRow)
{
    const uint32_t th = info_.tileHeight;
    const uint64_t tileRowBytes = (uint64_t(info_.tileWidth) * layout_.samplesPerPlane * layout_.bits + 7) / 8;
    const size_t tileBytes = CheckedBufferSize(tileRowBytes, th);
    // Two threads are used only for a single plane, more than one tile row, a tile row of at most
    // 16 MiB and a costly codec.
    if (layout_.planes == 1 && info_.height > th && rowBytes_ * th <= kSharedBandBytes && CostlyToDecode(info_.compression)) {
        // Each thread gets its own tile buffer, since both decode at once.
        std::vector<uint8_t> mainTile(tileBytes), helperTile(tileBytes);
        auto decoder = [this, th](std::vector<uint8_t>& tile) {
            // row * th turns a band number into the first pixel row of that tile row.
            return [this, th, &tile](TiffInput& input, uint32_t row, uint8_t* band) { DecodeTileRow(input, row * th, 0, band, tile); };
        };
        return ReadBandsInTurn(th, decoder(mainTile), decoder(helperTile), onRow);
    }
    const size_t bandBytes = CheckedBufferSize(rowBytes_, th);
    std::vector<uint8_t> tile(tileBytes);
    std::vector<std::vector<uint8_t>> bands(layout_.planes, std::vector<uint8_t>(bandBytes));
    std::vector<const uint8_t*> rows(layout_.planes);
    for (uint64_t y = 0; y < info_.height; y += th) {
        const uint32_t count = uint32_t(std::min<uint64_t>(th, info_.height - y));
        for (int p = 0; p < layout_.planes; ++p) DecodeTileRow(input_, uint32_t(y), p, bands[p].data(), tile);
        for (uint32_t r = 0; r < count; ++r) {
            for (int p = 0; p < layout_.planes; ++p) rows[p] = bands[p].data() + r * rowBytes_;
            onRow(rows.data());
        }
    }
}

void RowReader::ReadRgba(const std::function<void(const uint8_t* const*)>& onRow)
{
    // libtiff's RGBA reader hands out ABGR words with each band's rows bottom-up.
    TIFF* tiff = input_.Handle();
    const uint32_t bandHeight = info_.tiled ? info_.tileHeight : info_.rowsPerStrip;
    const uint32_t bandWidth = info_.tiled ? info_.tileWidth : info_.width;
    // The size is checked in bytes, then converted to 32-bit words.
    std::vector<uint32_t> raster(CheckedBufferSize(bandWidth, bandHeight, 4) / 4);
    std::vector<uint8_t> band(CheckedBufferSize(rowBytes_, bandHeight));
    const uint8_t* rows[1];
    // A strip spans the full width, so a strip band is read in one call.
    const uint32_t across = info_.tiled ? ChunksCovering(info_.width, bandWidth) : 1;
    for (uint64_t y = 0; y < info_.height; y += bandHeight) {
        const uint32_t count = uint32_t(std::min<uint64_t>(bandHeight, info_.height - y));
        for (uint32_t c = 0; c < across; ++c) {
            const uint32_t x = c * bandWidth;
            int ok = info_.tiled ? TIFFReadRGBATileExt(tiff, x, uint32_t(y), raster.data(), 0)
                                 : TIFFReadRGBAStripExt(tiff, uint32_t(y), raster.data(), 0);
            if (!ok || input_.ErrorSeen()) {
                const unsigned long row = y + 1;
                input_.ThrowIfFailed([&] { return Formatted(Tr("the rows from row %lu are damaged"), row); });
                Fail(ErrorCode::InputUnreadable, Formatted(Tr("the rows from row %lu cannot be read"), row));
            }
            const uint32_t columns = std::min(bandWidth, info_.width - x);
            // Tiles are read whole (bandHeight rows); strips hold only their own rows.
            const uint32_t rasterRows = info_.tiled ? bandHeight : count;
            for (uint32_t r = 0; r < count; ++r) {
                // Rows come bottom-up: for a 3-row strip, row 0 is raster row 2; for a 16-row tile
                // at the bottom edge holding 5 rows, row 0 is raster row 15.
                const uint32_t* source = raster.data() + size_t(rasterRows - 1 - r) * bandWidth;
                // x * 3 places this tile's columns at their position in the band's RGB row.
                uint8_t* target = band.data() + r * rowBytes_ + size_t(x) * 3;
                for (uint32_t i = 0; i < columns; ++i) {
                    // TIFFGetR, TIFFGetG and TIFFGetB take the components out of the packed word;
                    // alpha is dropped.
                    target[i * 3] = uint8_t(TIFFGetR(source[i]));
                    target[i * 3 + 1] = uint8_t(TIFFGetG(source[i]));
                    target[i * 3 + 2] = uint8_t(TIFFGetB(source[i]));
                }
            }
        }
        for (uint32_t r = 0; r < count; ++r) {
            rows[0] = band.data() + r * rowBytes_;
            onRow(rows);
        }
    }
}

}  // namespace csl
