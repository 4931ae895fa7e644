// TIFF output: one directory per image, each image's compressed strips or tiles copied unchanged
// with its tags; tiffinfo reads every directory without an error.
#include "tests/csl/CslDriver.h"
#include "tests/csl/ExternalTools.h"
#include "tests/csl/TiffFixture.h"

#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

using namespace csltest;

// Image pairs the file name the fixture is written to in the temp folder with the spec it is
// written from. The name also picks out the one image whose raw bytes are not compared below.
struct Image {
    std::string name;
    FixtureSpec fixture;
};

// Sample fills in the layout and sets 200 ppi in both directions. The fields it does not set keep
// their FixtureSpec defaults.
FixtureSpec Sample(uint16_t bits, uint16_t samples, uint16_t photometric, uint16_t compression)
{
    FixtureSpec fixture;
    fixture.bits = bits;
    fixture.samples = samples;
    fixture.photometric = photometric;
    fixture.compression = compression;
    fixture.ppiX = fixture.ppiY = 200;
    return fixture;
}

std::vector<Image> Images()
{
    std::vector<Image> images = {
        {"g4.tif", Sample(1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4)},
        {"jpeg.tif", Sample(8, 3, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG)},
        {"lzw.tif", Sample(8, 3, PHOTOMETRIC_RGB, COMPRESSION_LZW)},
        {"palette.tif", Sample(4, 1, PHOTOMETRIC_PALETTE, COMPRESSION_PACKBITS)},
        {"tiled.tif", Sample(16, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_ADOBE_DEFLATE)},
        {"float.tif", Sample(32, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE)},
        {"bigendian16.tif", Sample(16, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE)},
        {"nores.tif", Sample(8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE)},
    };
    // These indexes follow the list order above: 1 is jpeg.tif, 2 is lzw.tif, 4 is tiled.tif, 6 is
    // bigendian16.tif and 7 is nores.tif. Reordering the list means changing them too.
    images[1].fixture.width = 48;
    images[1].fixture.height = 32;
    images[2].fixture.predictor = 2;
    images[2].fixture.rowsPerStrip = 5;
    images[4].fixture.tileSize = 16;
    images[6].fixture.bigEndian = true;
    // Zero ppi for nores.tif makes the resolution check below expect 96 instead of 200.
    images[7].fixture.ppiX = images[7].fixture.ppiY = 0;
    return images;
}

// RawChunks returns each strip's or tile's bytes as stored, without decoding them, so two equal
// vectors mean the compressed data was copied byte for byte. When a raw read returns a count other
// than the recorded byte count, that chunk becomes the marker text "unreadable", so a short read
// still fails the comparison.
std::vector<std::string> RawChunks(TIFF* tiff)
{
    std::vector<std::string> chunks;
    const bool tiled = TIFFIsTiled(tiff);
    const uint32_t count = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    for (uint32_t i = 0; i < count; ++i) {
        // The buffer is sized from the byte count recorded for strip or tile i.
        std::string bytes(size_t(TIFFGetStrileByteCount(tiff, i)), '\0');
        const tmsize_t got = tiled ? TIFFReadRawTile(tiff, i, bytes.data(), tmsize_t(bytes.size()))
                                   : TIFFReadRawStrip(tiff, i, bytes.data(), tmsize_t(bytes.size()));
        if (got != tmsize_t(bytes.size())) bytes = "unreadable";
        chunks.push_back(bytes);
    }
    return chunks;
}

TEST(TiffOutput, KeepsEachImagesCompressedDataAndTags)
{
    TempDir dir;
    const std::string out = dir.File("merged.tif");
    const auto images = Images();
    for (size_t i = 0; i < images.size(); ++i) {
        WriteFixture(dir.File(images[i].name), images[i].fixture);
        // The first image creates merged.tif (append is false). Each later image is appended as
        // one more directory.
        ASSERT_EQ(ConvertImage(dir.File(images[i].name), 1, out, CSL_FILE_TIFF, /*append=*/i > 0), 0) << images[i].name;
        // tiffinfo -D decodes every directory written so far. Its stdout is discarded, so the
        // output checked next has to be empty after each append for the file to count as readable.
        const CommandResult check = RunCommand("tiffinfo -D " + Quote(out) + " >/dev/null");
        ASSERT_EQ(check.status, 0) << check.output;
        ASSERT_EQ(check.output, "") << "after " << images[i].name;
    }

    TIFF* merged = TIFFOpen(out.c_str(), "r");
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(TIFFNumberOfDirectories(merged), images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        // Directory i of the merged file holds images[i], because the images were appended in list
        // order.
        ASSERT_TRUE(TIFFSetDirectory(merged, tdir_t(i)));
        TIFF* input = TIFFOpen(dir.File(images[i].name).c_str(), "r");
        ASSERT_NE(input, nullptr);
        uint16_t inCompression = 0, outCompression = 0;
        TIFFGetField(input, TIFFTAG_COMPRESSION, &inCompression);
        TIFFGetField(merged, TIFFTAG_COMPRESSION, &outCompression);
        EXPECT_EQ(outCompression, inCompression) << images[i].name;
        // 16-bit samples appended to a file of the other byte order are swapped, not copied.
        if (images[i].name != "bigendian16.tif") {
            EXPECT_TRUE(RawChunks(merged) == RawChunks(input)) << images[i].name;
        }
        float x = 0;
        EXPECT_TRUE(TIFFGetField(merged, TIFFTAG_XRESOLUTION, &x)) << images[i].name;
        // The image without resolution records the one the caller set (the filter's 96).
        EXPECT_FLOAT_EQ(x, images[i].fixture.ppiX > 0 ? images[i].fixture.ppiX : 96) << images[i].name;
        TIFFClose(input);
    }
    TIFFClose(merged);

    // And the pixels decode as the inputs' do.
    for (size_t i = 0; i < images.size(); ++i) {
        if (images[i].fixture.bits == 32) continue;  // the RGBA reader knows no float
        uint32_t w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        // DecodeRgba takes a 1-based directory number. That is why the merged file uses i + 1 and
        // each single-image input uses 1.
        EXPECT_EQ(DecodeRgba(out, int(i) + 1, &w1, &h1), DecodeRgba(dir.File(images[i].name), 1, &w2, &h2)) << images[i].name;
    }
}

// in.tif has two pages. It is first converted to out.tif; then page 2 alone is written with append
// false. Ending with a single directory shows that the existing file was replaced rather than
// extended.
TEST(TiffOutput, ANewFileReplacesTheOldOne)
{
    TempDir dir;
    const std::string in = dir.File("in.tif"), out = dir.File("out.tif");
    FixtureSpec fixture = Sample(8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_LZW);
    fixture.pages = 2;
    WriteFixture(in, fixture);
    ASSERT_EQ(ConvertFile(in, out, CSL_FILE_TIFF), 0);
    ASSERT_EQ(ConvertImage(in, 2, out, CSL_FILE_TIFF, false), 0);
    TIFF* tiff = TIFFOpen(out.c_str(), "r");
    ASSERT_NE(tiff, nullptr);
    EXPECT_EQ(TIFFNumberOfDirectories(tiff), 1u);
    TIFFClose(tiff);
}

}  // namespace
