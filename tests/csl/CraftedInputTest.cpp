// Files whose tags are legal for libtiff but contradict what a converter may assume: tiles that do
// not span whole bytes, an alpha sample beyond the pixel. Each converts to the pixels it holds.
#include "tests/csl/CslDriver.h"
#include "tests/csl/ExternalTools.h"
#include "tests/csl/HandMadeTiff.h"
#include "tests/csl/TiffFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <tiffio.h>

namespace {

using namespace csltest;

// One hand-built image: its size in pixels, its bits per grey sample and a tile size that need not
// span whole bytes.
struct TiledCase {
    const char* name;
    uint32_t width, height;
    uint16_t bits;
    uint32_t tileWidth, tileHeight;
};

// A repeatable grey pattern masked to the sample width, so the checks can recompute each pixel.
// For x = 9, y = 2, bits = 2: (45 + 6 + 1) ^ 1 = 53, and 53 & 3 = 1.
uint32_t PixelValue(uint32_t x, uint32_t y, uint16_t bits) { return ((x * 5 + y * 3 + x / 7) ^ (x >> 3)) & ((1u << bits) - 1); }

// A min-is-black image in uncompressed tiles of any size; pixels beyond the image are 0.
std::string TiledImage(const TiledCase& c)
{
    // Tile counts round up, so edge tiles run past the image: 30 pixels in 12-wide tiles gives 3
    // across, the last holding 6 real pixels.
    const uint32_t across = (c.width + c.tileWidth - 1) / c.tileWidth, down = (c.height + c.tileHeight - 1) / c.tileHeight;
    // Each tile row is padded to whole bytes: 5 pixels of 4 bits are 20 bits, so 3 bytes.
    const size_t rowBytes = (size_t(c.tileWidth) * c.bits + 7) / 8;
    std::string data;
    std::vector<uint32_t> offsets, counts;
    for (uint32_t ty = 0; ty < down; ++ty)
        for (uint32_t tx = 0; tx < across; ++tx) {
            std::string tile(rowBytes * c.tileHeight, '\0');
            for (uint32_t r = 0; r < c.tileHeight; ++r)
                for (uint32_t i = 0; i < c.tileWidth; ++i) {
                    const uint32_t x = tx * c.tileWidth + i, y = ty * c.tileHeight + r;
                    // Pixels outside the image stay 0 in the zero-filled tile.
                    if (x >= c.width || y >= c.height) continue;
                    const size_t bit = i * size_t(c.bits);
                    // Samples are packed most significant bit first: a 2-bit sample at bit offset
                    // 2 is shifted left by 8 - 2 - 2 = 4. Every case uses a bit width that divides
                    // 8, so no sample straddles a byte.
                    tile[r * rowBytes + bit / 8] = char(uint8_t(tile[r * rowBytes + bit / 8]) |
                                                       PixelValue(x, y, c.bits) << (8 - c.bits - bit % 8));
                }
            // Tiles follow one another in row-major order in the data block, which HandMadeTiff
            // places at kDataStart.
            offsets.push_back(kDataStart + uint32_t(data.size()));
            counts.push_back(uint32_t(tile.size()));
            data += tile;
        }
    // Tags 256 and 257 are width and height, 258 bits per sample, 259 compression 1 (none), 262
    // photometric 1 (min-is-black), and 322 to 325 tile width, tile height, offsets and byte
    // counts.
    return HandMadeTiff({{256, 4, {c.width}}, {257, 4, {c.height}}, {258, 3, {c.bits}}, {259, 3, {1}}, {262, 3, {1}},
                         {322, 4, {c.tileWidth}}, {323, 4, {c.tileHeight}}, {324, 4, offsets}, {325, 4, counts}},
                        data);
}

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads to the end of the stream; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Pixels whose grey differs from the image's own values (scaled to 8 bits), on one channel.
size_t WrongPixels(const Raster& page, const TiledCase& c)
{
    // A page of the wrong size counts every pixel as wrong.
    if (page.width != c.width || page.height != c.height) return size_t(c.width) * c.height;
    size_t wrong = 0;
    // The expected grey scales the sample to 0..255 with integer division, so 2-bit value 1 gives
    // 85. A difference of one level is tolerated, and only channel 0 is compared.
    for (uint32_t y = 0; y < c.height; ++y)
        for (uint32_t x = 0; x < c.width; ++x)
            wrong += std::abs(int(page.At(x, y, 0)) - int(PixelValue(x, y, c.bits) * 255 / ((1u << c.bits) - 1))) > 1;
    return wrong;
}

TEST(CraftedInput, TilesOfAnyWidthKeepTheirPixels)
{
    // The last case splits a 16384 x 2 image into 32768 single-pixel tiles.
    const TiledCase cases[] = {
        {"1-bit tiles 1 pixel wide", 9, 4, 1, 1, 4},
        {"1-bit tiles 12 pixels wide", 30, 5, 1, 12, 3},
        {"2-bit tiles 3 pixels wide", 14, 6, 2, 3, 4},
        {"4-bit tiles 5 pixels wide", 11, 3, 4, 5, 2},
        {"1-bit 16384 x 2 in 1 x 1 tiles", 16384, 2, 1, 1, 1},
    };
    for (const TiledCase& c : cases) {
        // A fresh directory for each case, so one case cannot read another's output.
        TempDir dir;
        const std::string tiff = dir.File("in.tif"), pdf = dir.File("out.pdf"), ps = dir.File("out.ps");
        WriteBytes(tiff, TiledImage(c));
        ASSERT_EQ(ConvertFile(tiff, pdf, CSL_FILE_PDF), 0) << c.name;
        EXPECT_TRUE(QpdfCheckClean(pdf)) << c.name;
        // MuPDF renders in grey, and the rendered page must have the image's pixel size for any
        // pixel to count as right.
        EXPECT_EQ(WrongPixels(RenderPdfPage(pdf, 1, 72, "gray"), c), 0u) << c.name;
        ASSERT_EQ(ConvertFile(tiff, ps, CSL_FILE_POSTSCRIPT), 0) << c.name;
        // Ghostscript renders the PostScript to RGB, and only its first channel is compared.
        EXPECT_EQ(WrongPixels(RenderWithGhostscript(ps, 1, 72), c), 0u) << c.name;
    }
}

// An ExtraSamples tag naming an alpha that is not among the pixel's samples (nor its planes) is
// left out: the page is the image without it, with no soft mask.
TEST(CraftedInput, AlphaBeyondThePixelIsLeftOut)
{
    FixtureSpec grey;
    grey.width = 17;
    grey.height = 3;
    // planarRgb copies grey's size and changes only samples, photometric and planar layout.
    FixtureSpec planarRgb = grey;
    planarRgb.samples = 3;
    planarRgb.photometric = PHOTOMETRIC_RGB;
    planarRgb.planar = PLANARCONFIG_SEPARATE;
    // Each base image is written twice, plain and with an ExtraSamples tag naming an alpha that
    // has no sample to hold it.
    for (const FixtureSpec& plain : {grey, planarRgb}) {
        TempDir dir;
        FixtureSpec claiming = plain;
        claiming.extraSamples = {EXTRASAMPLE_UNASSALPHA};
        WriteFixture(dir.File("plain.tif"), plain);
        WriteFixture(dir.File("claiming.tif"), claiming);
        ASSERT_EQ(ConvertFile(dir.File("plain.tif"), dir.File("plain.pdf"), CSL_FILE_PDF), 0);
        ASSERT_EQ(ConvertFile(dir.File("claiming.tif"), dir.File("claiming.pdf"), CSL_FILE_PDF), 0) << plain.samples;
        // No "/SMask" anywhere in the PDF's bytes means no soft mask was written.
        EXPECT_EQ(ReadFile(dir.File("claiming.pdf")).find("/SMask"), std::string::npos);
        // Identical RGB renders show the extra tag changed nothing on the page.
        EXPECT_EQ(RenderPdfPage(dir.File("claiming.pdf"), 1, 72, "rgb").pixels,
                  RenderPdfPage(dir.File("plain.pdf"), 1, 72, "rgb").pixels);
        // The PostScript and TIFF outputs are only required to convert with result 0.
        EXPECT_EQ(ConvertFile(dir.File("claiming.tif"), dir.File("claiming.ps"), CSL_FILE_POSTSCRIPT), 0);
        EXPECT_EQ(ConvertFile(dir.File("claiming.tif"), dir.File("claiming-copy.tif"), CSL_FILE_TIFF), 0);
    }
}

}  // namespace
