/*
 * Writes TIFF fixtures described by a FixtureSpec and reads files back through libtiff.
 * WriteFixture opens the file in the requested byte order and calls WritePage once per page;
 * WritePage sets the directory's tags, then fills each strip or tile with bytes from Rows, which
 * picks a value per sample (band, smooth, pattern or zero) and packs it with PutSample. A libtiff
 * refusal becomes std::runtime_error through Check. DecodeRgba and ImagesLibtiffDecodes read files
 * back, and TempDir gives each test a scratch directory that is removed on destruction.
 */
#include "tests/csl/TiffFixture.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <tiffio.h>

namespace csltest {

namespace {

uint32_t PatternSample(uint32_t x, uint32_t y, uint32_t s, uint32_t page, int bits)
{
    // A deterministic mix of position, sample number and page, so equal inputs always give the
    // same value and pages differ; the x*y term breaks the otherwise linear pattern, and
    // multiplying then folding the high bits down spreads nearby inputs apart.
    uint32_t v = (x * 7u + y * 13u + s * 29u + page * 5u + (x * y) % 11u) * 2654435761u;
    v ^= v >> 15;
    // Shifting a 32-bit 1u by 32 is undefined, hence the separate case; otherwise the mask keeps
    // the low bits, e.g. 0..15 for 4-bit samples.
    const uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
    return v & mask;
}

uint32_t SmoothSample(uint32_t x, uint32_t y, uint32_t s)
{
    // The result stays within 100-45-35 = 20 and 100+45+35 = 180, so it fits 8 bits; the
    // conversion truncates toward zero.
    return uint32_t(100 + 45 * std::sin(x / 11.0 + s * 2.0) + 35 * std::cos(y / 9.0 + s));
}

// index counts samples within the row, not bytes.
void PutSample(std::vector<uint8_t>& row, size_t index, int bits, uint32_t value)
{
    if (bits == 8) {
        row[index] = uint8_t(value);
    } else if (bits == 16) {
        // Written in host byte order through memcpy, the order libtiff takes for sample buffers.
        uint16_t v = uint16_t(value);
        std::memcpy(&row[index * 2], &v, 2);
    } else {
        // All other widths are packed bit by bit, most significant first, and bits are only ever
        // set, so the row must start zeroed; e.g. the 4-bit value 0xA at index 1 sets 0x08 and
        // 0x02 of byte 0.
        for (int b = 0; b < bits; ++b) {
            size_t bit = index * size_t(bits) + size_t(b);
            if ((value >> (bits - 1 - b)) & 1u) row[bit / 8] = uint8_t(row[bit / 8] | (0x80 >> (bit % 8)));
        }
    }
}

// Rows of one plane (all samples when contiguous).
std::vector<uint8_t> Rows(const FixtureSpec& fixture, uint32_t page, uint32_t firstRow, uint32_t rows, uint32_t width,
                          uint32_t x0, int plane, size_t rowBytes)
{
    // With separate planes, each call fills one plane with one sample per pixel, and the plane
    // number serves as the sample number.
    const bool separate = fixture.planar == PLANARCONFIG_SEPARATE;
    const int perPixel = separate ? 1 : fixture.samples;
    // rowBytes comes from libtiff and may exceed the packed samples; the surplus stays zero.
    std::vector<uint8_t> data(rowBytes * rows, 0);
    for (uint32_t r = 0; r < rows; ++r) {
        std::vector<uint8_t> row(rowBytes, 0);
        for (uint32_t x = 0; x < width; ++x)
            for (int s = 0; s < perPixel; ++s) {
                const uint32_t sample = separate ? uint32_t(plane) : uint32_t(s);
                const uint32_t xx = x0 + x, yy = firstRow + r;
                uint32_t value = 0;
                // The band value is half of full scale, 1 << (bits-1), so 128 at 8 bits.
                if (fixture.topBand) value = yy < fixture.height / 4 ? (1u << (fixture.bits - 1)) : 0;
                else if (fixture.smooth) value = SmoothSample(xx, yy, sample);
                else if (!fixture.blank && xx < fixture.width && yy < fixture.height) value = PatternSample(xx, yy, sample, page, fixture.bits);
                PutSample(row, size_t(x) * perPixel + s, fixture.bits, value);
            }
        std::copy(row.begin(), row.end(), data.begin() + r * rowBytes);
    }
    return data;
}

void Check(bool ok, const char* what)
{
    if (!ok) throw std::runtime_error(std::string("fixture: ") + what);
}

// Tags come first because the row sizes asked of libtiff below are computed from them.
void WritePage(TIFF* tiff, const FixtureSpec& fixture, uint32_t page)
{
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, fixture.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, fixture.height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, fixture.bits);
    // Format 1 is TIFF's default, so the tag is written only for other formats.
    if (fixture.sampleFormat != 1) TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, fixture.sampleFormat);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, fixture.samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, fixture.photometric);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, fixture.compression);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, fixture.planar);
    if (fixture.predictor != 1) TIFFSetField(tiff, TIFFTAG_PREDICTOR, fixture.predictor);
    if (fixture.compression == COMPRESSION_CCITTFAX3) TIFFSetField(tiff, TIFFTAG_GROUP3OPTIONS, fixture.group3Options);
    if (!fixture.extraSamples.empty())
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, uint16_t(fixture.extraSamples.size()), fixture.extraSamples.data());
    if (fixture.ppiX > 0) {
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, fixture.ppiX);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, fixture.ppiY);
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, fixture.resolutionUnit);
    }
    // Multi-page files mark each directory as a page, numbered from 0, together with the page
    // total.
    if (fixture.pages > 1) {
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, uint16_t(page), uint16_t(fixture.pages));
    }
    std::vector<uint16_t> map;
    if (fixture.photometric == PHOTOMETRIC_PALETTE) {
        const size_t n = size_t(1) << fixture.bits;
        map.resize(3 * n);
        // 2^bits entries per channel, stored red, then green, then blue in one vector; each 8-bit
        // level times 257 spans 16 bits, e.g. i = 0 gives 31*257 = 7967.
        for (size_t i = 0; i < 3 * n; ++i) map[i] = uint16_t(((i * 97 + 31) % 256) * 257);
        TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + n, map.data() + 2 * n);
    }
    // The caller hands over RGB rows, and libtiff converts them to YCbCr.
    if (fixture.compression == COMPRESSION_JPEG && fixture.photometric == PHOTOMETRIC_YCBCR)
        TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    // The default of -1 leaves libtiff's own tables mode in place.
    if (fixture.compression == COMPRESSION_JPEG && fixture.jpegTablesMode >= 0)
        TIFFSetField(tiff, TIFFTAG_JPEGTABLESMODE, fixture.jpegTablesMode);

    const int planes = fixture.planar == PLANARCONFIG_SEPARATE ? fixture.samples : 1;
    if (fixture.tileSize) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, fixture.tileSize);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, fixture.tileSize);
        // Read after the tile tags are set, since the tile row size depends on them.
        const size_t rowBytes = size_t(TIFFTileRowSize64(tiff));
        for (int p = 0; p < planes; ++p)
            for (uint32_t y = 0; y < fixture.height; y += fixture.tileSize)
                for (uint32_t x = 0; x < fixture.width; x += fixture.tileSize) {
                    // Every tile gets tileSize full rows and columns starting at (x, y), including
                    // parts beyond the image.
                    auto data = Rows(fixture, page, y, fixture.tileSize, fixture.tileSize, x, p, rowBytes);
                    Check(TIFFWriteEncodedTile(tiff, TIFFComputeTile(tiff, x, y, 0, uint16_t(p)), data.data(),
                                               tmsize_t(data.size())) >= 0,
                          "tile");
                }
    } else {
        // A rowsPerStrip of 0 puts the whole image in one strip.
        const uint32_t rps = fixture.rowsPerStrip ? fixture.rowsPerStrip : fixture.height;
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rps);
        const size_t rowBytes = size_t(TIFFScanlineSize64(tiff));
        // Rounded up: height 23 with 8 rows per strip gives 3 strips, the last holding 23-16 = 7
        // rows.
        const uint32_t strips = (fixture.height + rps - 1) / rps;
        for (int p = 0; p < planes; ++p)
            for (uint32_t s = 0; s < strips; ++s) {
                const uint32_t rows = std::min(rps, fixture.height - s * rps);
                auto data = Rows(fixture, page, s * rps, rows, fixture.width, 0, p, rowBytes);
                // With separate planes, the strips of plane p follow all strips of the earlier
                // planes.
                Check(TIFFWriteEncodedStrip(tiff, s + uint32_t(p) * strips, data.data(), tmsize_t(data.size())) >= 0, "strip");
            }
    }
    // Ends this image, so the next call starts the following page in a new directory.
    Check(TIFFWriteDirectory(tiff) == 1, "directory");
}

}  // namespace

void WriteFixture(const std::string& path, const FixtureSpec& fixture)
{
    // The mode letters b and l choose a big- or little-endian file.
    TIFF* tiff = TIFFOpen(path.c_str(), fixture.bigEndian ? "wb" : "wl");
    Check(tiff != nullptr, "open");
    // On a throw the handle is closed first, then the exception is passed on.
    try {
        for (int page = 0; page < fixture.pages; ++page) WritePage(tiff, fixture, uint32_t(page));
    } catch (...) {
        TIFFClose(tiff);
        throw;
    }
    TIFFClose(tiff);
}

// image counts from 1; the size is returned through width and height.
std::vector<uint32_t> DecodeRgba(const std::string& path, int image, uint32_t* width, uint32_t* height)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    Check(tiff != nullptr, "reopen");
    std::vector<uint32_t> raster;
    // TIFFSetDirectory counts from 0, hence image - 1.
    bool ok = TIFFSetDirectory(tiff, tdir_t(image - 1)) == 1;
    if (ok) {
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, height);
        raster.resize(size_t(*width) * *height);
        // ORIENTATION_TOPLEFT puts the top row first in the raster.
        ok = TIFFReadRGBAImageOriented(tiff, *width, *height, raster.data(), ORIENTATION_TOPLEFT, 0) == 1;
    }
    // Closed before Check, so a failed decode still releases the handle.
    TIFFClose(tiff);
    Check(ok, "RGBA decoding");
    return raster;
}

namespace {

int CountError(TIFF*, void* errors, const char*, const char*, va_list)
{
    // Counts each error libtiff reports for this file through the pointer registered with the
    // options.
    ++*static_cast<int*>(errors);
    return 1;
}

// Warnings are accepted without counting, so only errors make a file fail.
int IgnoreWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

}  // namespace

int ImagesLibtiffDecodes(const std::string& path)
{
    int errors = 0;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, CountError, &errors);
    TIFFOpenOptionsSetWarningHandlerExtR(options, IgnoreWarning, nullptr);
    TIFF* tiff = TIFFOpenExt(path.c_str(), "r", options);
    TIFFOpenOptionsFree(options);
    // A file that will not open counts as 0 images.
    if (!tiff) return 0;
    int images = 0;
    do {
        ++images;
        const bool tiled = TIFFIsTiled(tiff);
        const uint32_t chunks = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
        // Sized for one whole strip or tile of the current image and remade for each image.
        std::vector<uint8_t> buffer(size_t(tiled ? TIFFTileSize64(tiff) : TIFFStripSize64(tiff)));
        // Stops reading at the first error.
        for (uint32_t chunk = 0; chunk < chunks && errors == 0; ++chunk) {
            const tmsize_t got = tiled ? TIFFReadEncodedTile(tiff, chunk, buffer.data(), tmsize_t(buffer.size()))
                                       : TIFFReadEncodedStrip(tiff, chunk, buffer.data(), tmsize_t(buffer.size()));
            if (got < 0) ++errors;
        }
    } while (errors == 0 && TIFFReadDirectory(tiff));
    TIFFClose(tiff);
    // Any error, even one reported while reading the next directory, yields 0 rather than a
    // partial count.
    return errors == 0 ? images : 0;
}

TempDir::TempDir()
{
    // mkdtemp replaces the trailing XXXXXX in place, so pattern then holds the created directory's
    // path.
    std::string pattern = (std::filesystem::temp_directory_path() / "kyvcsl-test-XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr, "temporary directory");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // The error_code overload does not throw, so the destructor cannot throw even when removal
    // fails.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace csltest
