/*
 * Reads one TIFF directory through libtiff into an ImageInfo, filling in defaults for missing
 * tags. An image without pixels, tiles without size, or a directory without strips or tiles fails
 * as InputUnreadable. Small helpers use the result for the shown size and resolution of rotated
 * images, for converting resolution tags to pixels per inch, and for the placement of each strip
 * or tile.
 */
#include "platform/csl/ImageInfo.h"

#include "platform/csl/CslError.h"
#include "platform/csl/Translation.h"

#include <algorithm>
#include <cmath>
#include <tiffio.h>

namespace csl {

namespace {

// When the tag is absent, the caller's fallback is returned and the value read is ignored.
template <typename T>
T Field(TIFF* tiff, ttag_t tag, T fallback)
{
    T value{};
    return TIFFGetField(tiff, tag, &value) ? value : fallback;
}

// This uses libtiff's defaults for missing tags. If libtiff has none, the value-initialized zero
// stays.
template <typename T>
T FieldDefaulted(TIFF* tiff, ttag_t tag)
{
    T value{};
    TIFFGetFieldDefaulted(tiff, tag, &value);
    return value;
}

// An absent tag or a null pointer gives an empty vector.
std::vector<uint8_t> ByteArrayField(TIFF* tiff, ttag_t tag)
{
    uint32_t count = 0;
    const uint8_t* data = nullptr;
    if (!TIFFGetField(tiff, tag, &count, &data) || !data) return {};
    return std::vector<uint8_t>(data, data + count);
}

}  // namespace

// Orientations 5 to 8 swap rows and columns, so width, height and the two resolutions trade
// places. ReadImageInfo keeps orientation within 1 to 8.
bool LiesOnItsSide(const ImageInfo& info) { return info.orientation >= ORIENTATION_LEFTTOP; }
uint32_t ShownWidth(const ImageInfo& info) { return LiesOnItsSide(info) ? info.height : info.width; }
uint32_t ShownHeight(const ImageInfo& info) { return LiesOnItsSide(info) ? info.width : info.height; }
uint32_t ShownPpiX(const ImageInfo& info) { return LiesOnItsSide(info) ? info.ppiY : info.ppiX; }
uint32_t ShownPpiY(const ImageInfo& info) { return LiesOnItsSide(info) ? info.ppiX : info.ppiY; }

// Zero means no usable resolution: a value that is not finite or not positive, a unit that is
// neither inch nor centimetre, or a value beyond 32 bits. Example: 118.11 per centimetre is
// 299.999, which rounds to 300.
uint32_t ResolutionToPpi(float resolution, uint16_t unit)
{
    if (!std::isfinite(resolution) || resolution <= 0) return 0;
    double ppi = 0;
    if (unit == RESUNIT_INCH) ppi = resolution;
    else if (unit == RESUNIT_CENTIMETER) ppi = resolution * 2.54;
    else return 0;
    if (ppi >= 4294967295.0) return 0;
    return uint32_t(std::lround(ppi));
}

ChunkBox ChunkGeometry(const ImageInfo& info, uint32_t index)
{
    if (info.tiled) {
        // The tiles across are rounded up: width 1000 with 256-wide tiles gives 4. Tile 5 then
        // starts at x 256, y 256. Every tile reports its full size, even at the right and bottom
        // edges.
        const uint32_t across = uint32_t((uint64_t(info.width) + info.tileWidth - 1) / info.tileWidth);
        return {index % across * info.tileWidth, index / across * info.tileHeight, info.tileWidth, info.tileHeight};
    }
    // The 64-bit product cannot overflow, and top is clamped to the height. With height 1000 and
    // 300 rows per strip, strip 3 starts at 900 and is 100 rows tall. An index past the end gives
    // a box of height 0.
    const uint64_t y = uint64_t(index) * info.rowsPerStrip;
    const uint32_t top = uint32_t(std::min<uint64_t>(y, info.height));
    return {0, top, info.width, std::min(info.rowsPerStrip, info.height - top)};
}

ImageInfo ReadImageInfo(TIFF* tiff)
{
    ImageInfo info;
    info.width = Field<uint32_t>(tiff, TIFFTAG_IMAGEWIDTH, 0);
    info.height = Field<uint32_t>(tiff, TIFFTAG_IMAGELENGTH, 0);
    if (info.width == 0 || info.height == 0) Fail(ErrorCode::InputUnreadable, Tr("image without pixels"));
    info.bitsPerSample = FieldDefaulted<uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE);
    info.samplesPerPixel = FieldDefaulted<uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL);
    info.sampleFormat = FieldDefaulted<uint16_t>(tiff, TIFFTAG_SAMPLEFORMAT);
    info.compression = FieldDefaulted<uint16_t>(tiff, TIFFTAG_COMPRESSION);
    // Without a Photometric tag, CCITT data defaults to white-is-zero and everything else to
    // black-is-zero.
    info.photometric = Field<uint16_t>(tiff, TIFFTAG_PHOTOMETRIC,
                                       info.compression == COMPRESSION_CCITTFAX3 ||
                                               info.compression == COMPRESSION_CCITTFAX4
                                           ? PHOTOMETRIC_MINISWHITE
                                           : PHOTOMETRIC_MINISBLACK);
    info.planar = FieldDefaulted<uint16_t>(tiff, TIFFTAG_PLANARCONFIG);
    // Predictor 1 means no prediction.
    info.predictor = Field<uint16_t>(tiff, TIFFTAG_PREDICTOR, 1);
    info.fillOrder = FieldDefaulted<uint16_t>(tiff, TIFFTAG_FILLORDER);
    info.inkSet = FieldDefaulted<uint16_t>(tiff, TIFFTAG_INKSET);
    info.t4Options = Field<uint32_t>(tiff, TIFFTAG_GROUP3OPTIONS, 0);
    info.t6Options = Field<uint32_t>(tiff, TIFFTAG_GROUP4OPTIONS, 0);
    info.tiled = TIFFIsTiled(tiff) != 0;
    if (info.tiled) {
        info.tileWidth = Field<uint32_t>(tiff, TIFFTAG_TILEWIDTH, 0);
        info.tileHeight = Field<uint32_t>(tiff, TIFFTAG_TILELENGTH, 0);
        if (info.tileWidth == 0 || info.tileHeight == 0) Fail(ErrorCode::InputUnreadable, Tr("tile without size"));
        info.chunkCount = TIFFNumberOfTiles(tiff);
    } else {
        info.rowsPerStrip = FieldDefaulted<uint32_t>(tiff, TIFFTAG_ROWSPERSTRIP);
        // A zero or oversized RowsPerStrip is taken as a single strip covering the whole height,
        // which keeps ChunkGeometry's heights within the image.
        if (info.rowsPerStrip == 0 || info.rowsPerStrip > info.height) info.rowsPerStrip = info.height;
        info.chunkCount = TIFFNumberOfStrips(tiff);
    }
    if (info.chunkCount == 0) Fail(ErrorCode::InputUnreadable, Tr("image without data"));
    info.bigEndian = TIFFIsBigEndian(tiff) != 0;
    if (info.compression == COMPRESSION_LZW) {
        // libtiff's own test: old-style codes start with a clear code written least significant bit first.
        uint8_t start[2] = {};
        // Only the first two raw bytes of chunk 0 are read. A short read leaves lzwOldStyle at its
        // default.
        if ((info.tiled ? TIFFReadRawTile(tiff, 0, start, 2) : TIFFReadRawStrip(tiff, 0, start, 2)) == 2) info.lzwOldStyle = start[0] == 0 && (start[1] & 1);
    }

    uint16_t extraCount = 0;
    const uint16_t* extra = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) && extra)
        info.extraSamples.assign(extra, extra + extraCount);

    // The map has 2^bits entries per channel, stored as all red, then all green, then all blue: 8
    // bits gives 768 values. Deeper samples get no map.
    if (info.photometric == PHOTOMETRIC_PALETTE && info.bitsPerSample <= 16) {
        uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
        if (TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) && red && green && blue) {
            size_t entries = size_t(1) << info.bitsPerSample;
            info.colorMap.reserve(entries * 3);
            for (const uint16_t* channel : {red, green, blue}) info.colorMap.insert(info.colorMap.end(), channel, channel + entries);
        }
    }
    if (info.compression == COMPRESSION_JPEG) info.jpegTables = ByteArrayField(tiff, TIFFTAG_JPEGTABLES);
    info.iccProfile = ByteArrayField(tiff, TIFFTAG_ICCPROFILE);

    const uint16_t orientation = Field<uint16_t>(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // An orientation outside 1 to 8 is treated as top-left.
    info.orientation = orientation >= ORIENTATION_TOPLEFT && orientation <= ORIENTATION_LEFTBOT ? orientation : ORIENTATION_TOPLEFT;
    // libtiff hands out the lowest minimum and the highest maximum of the samples.
    double low = 0, high = 0;
    // The range is kept only when both tags are present and finite and the maximum exceeds the
    // minimum.
    if (TIFFGetField(tiff, TIFFTAG_SMINSAMPLEVALUE, &low) && TIFFGetField(tiff, TIFFTAG_SMAXSAMPLEVALUE, &high) &&
        std::isfinite(low) && std::isfinite(high) && high > low) {
        info.hasSampleRange = true;
        info.sampleMin = low;
        info.sampleMax = high;
    }

    uint16_t unit = FieldDefaulted<uint16_t>(tiff, TIFFTAG_RESOLUTIONUNIT);
    // A missing resolution tag falls back to 0.0, which ResolutionToPpi turns into 0.
    info.ppiX = ResolutionToPpi(Field<float>(tiff, TIFFTAG_XRESOLUTION, 0.0f), unit);
    info.ppiY = ResolutionToPpi(Field<float>(tiff, TIFFTAG_YRESOLUTION, 0.0f), unit);
    return info;
}

}  // namespace csl
