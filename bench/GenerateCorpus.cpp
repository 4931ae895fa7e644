// Writes the benchmark corpus: the kinds of TIFF a print shop receives, at realistic sizes.
//   csl-bench-corpus DIR [PHOTO.tif ...]   photos (RGB TIFFs) seed the photographs; without them a
//                                           synthetic picture is used
//   csl-bench-corpus --huge FILE           one 20000 x 20000 8-bit grey image (Deflate, strips)
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Pixels packed as three bytes (R, G, B), row after row top to bottom: width * height * 3 bytes.
struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

// Field order matters: Generate fills these positionally. For example, {COMPRESSION_LZW, 2,
// PHOTOMETRIC_MINISBLACK, 1, 8, 64} is LZW with horizontal predictor, grey, one 8-bit sample, 64
// rows per strip, and the remaining fields left at their defaults.
struct Kind {
    uint16_t compression = COMPRESSION_NONE;
    // TIFF predictor 1 is no prediction and 2 is horizontal differencing.
    uint16_t predictor = 1;
    uint16_t photometric = PHOTOMETRIC_RGB;
    uint16_t samples = 3;
    uint16_t bits = 8;
    uint32_t rowsPerStrip = 0;  // 0: one strip
    // Side of a square tile in pixels; 0 writes strips instead.
    uint32_t tile = 0;
    float ppi = 300;  // 0: no resolution
};

// Rows of samples, top to bottom, packed as TIFF wants them (host byte order for 16 bits).
using RowSource = std::function<void(uint32_t y, uint8_t* row)>;

// Writes one image: its tags, then its pixels in tiles or scanlines, then closes it as a
// directory. Calling it again on the same TIFF therefore adds another page. Returns false at the
// first failed write.
bool WriteImage(TIFF* tiff, uint32_t width, uint32_t height, const Kind& kind, const RowSource& rows,
                const std::vector<uint16_t>* colorMap = nullptr)
{
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, kind.bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, kind.samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, kind.photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, kind.compression);
    // The predictor tag is written only when prediction is asked for.
    if (kind.predictor != 1) TIFFSetField(tiff, TIFFTAG_PREDICTOR, kind.predictor);
    if (kind.compression == COMPRESSION_JPEG) {
        TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, 90);
        // The rows handed in stay RGB even for YCbCr JPEG, because with this mode libtiff converts
        // them while encoding.
        TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    }
    if (kind.ppi > 0) {
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, kind.ppi);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, kind.ppi);
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    }
    // The map is three equal blocks (red, green, blue), so 768 values give 256 entries each.
    if (colorMap) {
        const size_t n = colorMap->size() / 3;
        TIFFSetField(tiff, TIFFTAG_COLORMAP, colorMap->data(), colorMap->data() + n, colorMap->data() + 2 * n);
    }
    // Bits per row rounded up to bytes. 2480 one-bit pixels take (2480 + 7) / 8 = 310 bytes, and
    // 4096 RGB pixels take 12288.
    const size_t rowBytes = (size_t(width) * kind.samples * kind.bits + 7) / 8;
    std::vector<uint8_t> row(rowBytes);
    if (kind.tile) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kind.tile);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, kind.tile);
        // Bytes in one row of a tile as libtiff computes it: 768 for a 256-wide 8-bit RGB tile.
        const size_t tileRow = size_t(TIFFTileRowSize64(tiff));
        std::vector<uint8_t> band(rowBytes * kind.tile), tile(tileRow * kind.tile);
        // Gathers a band of tile-height rows. Rows below the image bottom stay zero, padding the
        // last band of tiles.
        for (uint32_t y = 0; y < height; y += kind.tile) {
            std::fill(band.begin(), band.end(), 0);
            for (uint32_t r = 0; r < kind.tile && y + r < height; ++r) rows(y + r, band.data() + r * rowBytes);
            for (uint32_t x = 0; x < width; x += kind.tile) {
                std::fill(tile.begin(), tile.end(), 0);
                // Byte offset of this tile column in a row. For RGB 8-bit at x = 512 it is 1536.
                const size_t start = size_t(x) * kind.samples * kind.bits / 8;
                // The last tile column may be cut short at the row's end. For a width of 2300 and
                // x = 2048, 756 of 768 bytes are copied and the rest stay zero.
                const size_t copy = std::min(tileRow, rowBytes - start);
                for (uint32_t r = 0; r < kind.tile; ++r) std::memcpy(&tile[r * tileRow], &band[r * rowBytes + start], copy);
                // TIFFComputeTile gives the index of the tile holding pixel (x, y).
                if (TIFFWriteEncodedTile(tiff, TIFFComputeTile(tiff, x, y, 0, 0), tile.data(), tmsize_t(tile.size())) < 0) return false;
            }
        }
    } else {
        // rowsPerStrip 0 writes the whole image as a single strip.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, kind.rowsPerStrip ? kind.rowsPerStrip : height);
        for (uint32_t y = 0; y < height; ++y) {
            rows(y, row.data());
            if (TIFFWriteScanline(tiff, row.data(), y, 0) < 0) return false;
        }
    }
    // TIFFWriteDirectory returns 1 on success.
    return TIFFWriteDirectory(tiff) == 1;
}

// Writes `pages` identical images, each as its own directory, stopping at the first failure. The
// file is closed either way and reported when it fails.
bool WriteFile(const std::string& path, uint32_t width, uint32_t height, const Kind& kind, const RowSource& rows,
               const std::vector<uint16_t>* colorMap = nullptr, int pages = 1)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff) return false;
    bool ok = true;
    for (int p = 0; p < pages && ok; ++p) ok = WriteImage(tiff, width, height, kind, rows, colorMap);
    TIFFClose(tiff);
    if (!ok) std::fprintf(stderr, "failed to write %s\n", path.c_str());
    return ok;
}

// A photograph: the seed photo mirrored into a mosaic (3 x 3 seeds unless a size is given), or a
// synthetic picture. A mosaic of a given size staggers its columns of copies by a few dozen rows,
// so that a row never repeats itself a copy later, as no real photograph does: Deflate would find
// such repeats across whole rows but not within a tile.
Picture MakePhoto(const std::string& seed, uint32_t variant, uint32_t width = 0, uint32_t height = 0)
{
    Picture source;
    if (!seed.empty()) {
        // An unreadable seed, or one whose pixels cannot be read, leaves source.rgb empty and
        // falls back to the synthetic picture.
        if (TIFF* tiff = TIFFOpen(seed.c_str(), "r")) {
            TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &source.width);
            TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &source.height);
            std::vector<uint32_t> raster(size_t(source.width) * source.height);
            if (TIFFReadRGBAImageOriented(tiff, source.width, source.height, raster.data(), ORIENTATION_TOPLEFT, 0)) {
                source.rgb.resize(raster.size() * 3);
                for (size_t i = 0; i < raster.size(); ++i) {
                    source.rgb[i * 3] = uint8_t(TIFFGetR(raster[i]));
                    source.rgb[i * 3 + 1] = uint8_t(TIFFGetG(raster[i]));
                    source.rgb[i * 3 + 2] = uint8_t(TIFFGetB(raster[i]));
                }
            }
            TIFFClose(tiff);
        }
    }
    // Synthetic fallback, 768 x 512. The noise generator is seeded with `variant`, and
    // std::mt19937 is deterministic, so each variant gives the same picture on every run.
    if (source.rgb.empty()) {
        source.width = 768;
        source.height = 512;
        source.rgb.resize(size_t(source.width) * source.height * 3);
        std::mt19937 noise(variant);
        for (uint32_t y = 0; y < source.height; ++y)
            for (uint32_t x = 0; x < source.width; ++x)
                for (int c = 0; c < 3; ++c) {
                    double v = 128 + 60 * std::sin(x * 0.013 * (c + 1) + variant) * std::cos(y * 0.011 + c) +
                               30 * std::sin((x + y) * 0.05) + double(noise() % 9) - 4;
                    source.rgb[(size_t(y) * source.width + x) * 3 + c] = uint8_t(std::clamp(v, 0.0, 255.0));
                }
    }
    Picture photo;
    // Without a size, the mosaic is 3 x 3 seeds: 768 x 512 becomes 2304 x 1536.
    photo.width = width ? width : source.width * 3;
    photo.height = height ? height : source.height * 3;
    photo.rgb.resize(size_t(photo.width) * photo.height * 3);
    for (uint32_t y = 0; y < photo.height; ++y)
        for (uint32_t x = 0; x < photo.width; ++x) {
            // Copy column x / source.width is shifted down 37 rows per column, only when a size
            // was given. With a 768-wide source, x = 1600 lies in column 2 and is shifted 74 rows.
            const uint32_t stagger = width ? x / source.width * 37 : 0;
            uint32_t sx = x % source.width, sy = (y + stagger) % source.height;
            // Odd copies are mirrored so that neighbouring edges match. x = 767 and x = 768 both
            // read source column 767.
            if ((x / source.width) % 2) sx = source.width - 1 - sx;
            if (((y + stagger) / source.height) % 2) sy = source.height - 1 - sy;
            std::memcpy(&photo.rgb[(size_t(y) * photo.width + x) * 3], &source.rgb[(size_t(sy) * source.width + sx) * 3], 3);
        }
    return photo;
}

// An A4 page of typewritten text at 300 ppi: lines of word-sized black blocks with letter gaps.
std::vector<uint8_t> MakeTextPage(uint32_t width, uint32_t height, uint32_t seed)
{
    // One bit per pixel, most significant bit first. A set bit is black under the MINISWHITE
    // photometric that the G4 files use.
    const size_t rowBytes = (width + 7) / 8;
    std::vector<uint8_t> bits(rowBytes * height, 0);
    std::mt19937 random(seed);
    auto set = [&](uint32_t x, uint32_t y) { bits[y * rowBytes + x / 8] |= uint8_t(0x80 >> (x % 8)); };
    // Leaves a 300-pixel margin at top and bottom, with text lines every 50 pixels and glyphs 30
    // pixels high.
    for (uint32_t line = 300; line + 40 < height - 300; line += 50) {
        uint32_t x = 250;
        while (x < width - 300) {
            const uint32_t word = 40 + random() % 160;
            // Letters every 22 pixels and 18 wide leave 4-pixel gaps. A word may run past the
            // 300-pixel loop bound, but only as far as 250 pixels from the right edge.
            for (uint32_t letter = x; letter < std::min(x + word, width - 250); letter += 22) {
                const uint32_t glyph = random();
                for (uint32_t dy = 0; dy < 30; ++dy)
                    for (uint32_t dx = 0; dx < 18; ++dx)
                        if ((glyph >> ((dy / 6) * 3 + dx / 6)) & 1) set(letter + dx, line + dy);
            }
            x += word + 25;
        }
    }
    return bits;
}

int Generate(const std::string& dir, const std::vector<std::string>& seeds)
{
    // A4 at 300 ppi: 210 mm and 297 mm come to 2480 x 3508 pixels.
    const uint32_t a4w = 2480, a4h = 3508;
    bool ok = true;

    // CCITT G4, no predictor, min-is-white, one 1-bit sample. It is left as one strip and 300 ppi
    // by the defaults.
    Kind g4{COMPRESSION_CCITTFAX4, 1, PHOTOMETRIC_MINISWHITE, 1, 1};
    const auto page = MakeTextPage(a4w, a4h, 1);
    const size_t pageRow = (a4w + 7) / 8;
    ok &= WriteFile(dir + "/g4-a4.tif", a4w, a4h, g4, [&](uint32_t y, uint8_t* row) { std::memcpy(row, &page[y * pageRow], pageRow); });
    // The same page is repeated as 20 directories.
    ok &= WriteFile(dir + "/g4-a4-20pages.tif", a4w, a4h, g4,
                    [&](uint32_t y, uint8_t* row) { std::memcpy(row, &page[y * pageRow], pageRow); }, nullptr, 20);

    // Each kind is 8-bit RGB in one strip at 300 ppi. Only the JPEG one is stored as YCbCr.
    const struct {
        const char* name;
        Kind kind;
    } photoKinds[] = {
        {"rgb-lzw-predictor", {COMPRESSION_LZW, 2}},
        {"rgb-deflate", {COMPRESSION_ADOBE_DEFLATE, 2}},
        {"rgb-jpeg", {COMPRESSION_JPEG, 1, PHOTOMETRIC_YCBCR}},
        {"rgb-none", {COMPRESSION_NONE, 1}},
    };
    {
        // A large photograph in 256 x 256 Deflate tiles, as cameras and scanners' archives keep them.
        const Picture photo = MakePhoto(seeds.empty() ? "" : seeds[0], 0, 4096, 4096);
        const size_t rowBytes = size_t(photo.width) * 3;
        // 256-pixel tiles over 4096 x 4096 make 16 x 16 tiles.
        ok &= WriteFile(dir + "/photo-tiled-deflate-4096.tif", photo.width, photo.height,
                        {COMPRESSION_ADOBE_DEFLATE, 2, PHOTOMETRIC_RGB, 3, 8, 0, 256},
                        [&](uint32_t y, uint8_t* row) { std::memcpy(row, &photo.rgb[y * rowBytes], rowBytes); });
    }
    // Two photographs. Each takes the seed of the same position if one was given, otherwise the
    // synthetic picture for its variant. Names end in -1 and -2.
    for (uint32_t variant = 0; variant < 2; ++variant) {
        const Picture photo = MakePhoto(variant < seeds.size() ? seeds[variant] : "", variant);
        const size_t rowBytes = size_t(photo.width) * 3;
        auto rgbRows = [&](uint32_t y, uint8_t* row) { std::memcpy(row, &photo.rgb[y * rowBytes], rowBytes); };
        for (const auto& k : photoKinds)
            ok &= WriteFile(dir + "/" + k.name + "-" + std::to_string(variant + 1) + ".tif", photo.width, photo.height, k.kind, rgbRows);
        auto grey = [&](uint32_t y, uint8_t* row) {
            for (uint32_t x = 0; x < photo.width; ++x) {
                const uint8_t* p = &photo.rgb[y * rowBytes + x * 3];
                // The weights 77 + 150 + 29 sum to 256, so the shift keeps grey in 0..255; white
                // stays 255.
                row[x] = uint8_t((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8);
            }
        };
        auto grey16 = [&](uint32_t y, uint8_t* row) {
            for (uint32_t x = 0; x < photo.width; ++x) {
                const uint8_t* p = &photo.rgb[y * rowBytes + x * 3];
                // The weighted sum reaches 65280 for white. The added ripple is at most 255, so
                // the largest value is 65535 and never wraps. The sample is copied in host byte
                // order, as RowSource requires.
                const uint16_t v = uint16_t(p[0] * 77 + p[1] * 150 + p[2] * 29 + (x * 7 + y) % 256);
                std::memcpy(row + x * 2, &v, 2);
            }
        };
        auto cmyk = [&](uint32_t y, uint8_t* row) {
            for (uint32_t x = 0; x < photo.width; ++x) {
                const uint8_t* p = &photo.rgb[y * rowBytes + x * 3];
                // Grey component replacement: k = 255 - max, cyan = max - red. RGB (200, 100, 50)
                // gives k 55, C 0, M 100, Y 150.
                const uint8_t k = uint8_t(255 - std::max({p[0], p[1], p[2]}));
                row[x * 4] = uint8_t(255 - p[0] - k);
                row[x * 4 + 1] = uint8_t(255 - p[1] - k);
                row[x * 4 + 2] = uint8_t(255 - p[2] - k);
                row[x * 4 + 3] = k;
            }
        };
        auto indexed = [&](uint32_t y, uint8_t* row) {
            for (uint32_t x = 0; x < photo.width; ++x) {
                const uint8_t* p = &photo.rgb[y * rowBytes + x * 3];
                // A 3-3-2 index: the top 3 red bits go to bits 7..5, the top 3 green bits to 4..2,
                // and the top 2 blue bits to 1..0.
                row[x] = uint8_t((p[0] >> 5) << 5 | (p[1] >> 5) << 2 | p[2] >> 6);
            }
        };
        std::vector<uint16_t> map(3 * 256);
        for (int i = 0; i < 256; ++i) {
            // Each entry expands its field back to 8 bits, then * 257 to 16 bits. A red field of 7
            // gives 255 and then 65535; blue fields use 255 / 3.
            map[i] = uint16_t(((i >> 5) * 255 / 7) * 257);
            map[256 + i] = uint16_t((((i >> 2) & 7) * 255 / 7) * 257);
            map[512 + i] = uint16_t(((i & 3) * 255 / 3) * 257);
        }
        const std::string n = "-" + std::to_string(variant + 1) + ".tif";
        ok &= WriteFile(dir + "/grey8-lzw" + n, photo.width, photo.height, {COMPRESSION_LZW, 2, PHOTOMETRIC_MINISBLACK, 1, 8, 64}, grey);
        ok &= WriteFile(dir + "/grey16-deflate" + n, photo.width, photo.height, {COMPRESSION_ADOBE_DEFLATE, 2, PHOTOMETRIC_MINISBLACK, 1, 16, 32}, grey16);
        ok &= WriteFile(dir + "/rgb-tiled-lzw" + n, photo.width, photo.height, {COMPRESSION_LZW, 2, PHOTOMETRIC_RGB, 3, 8, 0, 256}, rgbRows);
        ok &= WriteFile(dir + "/cmyk-lzw" + n, photo.width, photo.height, {COMPRESSION_LZW, 1, PHOTOMETRIC_SEPARATED, 4, 8, 32}, cmyk);
        ok &= WriteFile(dir + "/palette-lzw" + n, photo.width, photo.height, {COMPRESSION_LZW, 1, PHOTOMETRIC_PALETTE, 1, 8, 64}, indexed, &map);
        // PackBits grey with ppi 0, so WriteImage writes no resolution tags.
        Kind noResolution{COMPRESSION_PACKBITS, 1, PHOTOMETRIC_MINISBLACK, 1, 8, 64};
        noResolution.ppi = 0;
        ok &= WriteFile(dir + "/grey8-no-resolution" + n, photo.width, photo.height, noResolution, grey);
    }
    return ok ? 0 : 1;
}

// A 20000 x 20000 grey image in 16-row strips (1250 strips). Rows are produced one at a time, so
// only one row is held in memory. The pattern alternates 40-pixel squares of a small gradient with
// an XOR texture.
int GenerateHuge(const std::string& path)
{
    const uint32_t size = 20000;
    Kind kind{COMPRESSION_ADOBE_DEFLATE, 1, PHOTOMETRIC_MINISBLACK, 1, 8, 16};
    return WriteFile(path, size, size, kind, [&](uint32_t y, uint8_t* row) {
               for (uint32_t x = 0; x < size; ++x) row[x] = uint8_t((x / 40 + y / 40) % 2 ? 255 - (x + y) % 64 : (x ^ y) % 256);
           })
               ? 0
               : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // --huge is recognised only as the first argument and with a file after it.
    if (argc >= 3 && std::string(argv[1]) == "--huge") return GenerateHuge(argv[2]);
    if (argc < 2) {
        std::fprintf(stderr, "usage: csl-bench-corpus DIR [PHOTO.tif ...] | --huge FILE\n");
        return 2;
    }
    // Remaining arguments are seeds. The first feeds the tiled 4096 photo and variant 1, the
    // second feeds variant 2, and any more are not read.
    return Generate(argv[1], std::vector<std::string>(argv + 2, argv + argc));
}
