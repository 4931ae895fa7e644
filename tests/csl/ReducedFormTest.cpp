// Kinds a page cannot hold as they are: each small hand-made image converts, the page samples
// (as qpdf decodes the image stream) are those the rule of kyvcsl.h gives, worked out by hand
// here, and the conversion leaves a note for the operator.
#include "tests/csl/CslDriver.h"
#include "tests/csl/ExternalTools.h"
#include "tests/csl/TiffFixture.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

using namespace csltest;

// One row of samples, as the host stores them, in a one-strip TIFF.
struct RowImage {
    // With samples and the row's byte count this fixes the width that WriteRowImage writes.
    uint16_t bits;
    // A libtiff SAMPLEFORMAT value: unsigned integer, signed integer or IEEE floating point.
    uint16_t format;
    uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    uint16_t samples = 1;
    // The bytes of the only row, already in the host's byte order.
    std::vector<uint8_t> row;
    // Sets extra tags after the standard ones and before the row is written; the default sets
    // none.
    std::function<void(TIFF*)> moreTags = [](TIFF*) {};
};

// Copies the values' in-memory bytes, so multi-byte samples come out in the host's byte order; for
// example Bytes<int16_t>({-1}) gives two 0xFF bytes.
template <typename T>
std::vector<uint8_t> Bytes(std::initializer_list<T> values)
{
    std::vector<uint8_t> bytes(values.size() * sizeof(T));
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

// 24-bit samples in the host's order, which libtiff writes in the file's (here the host's) order.
std::vector<uint8_t> Bytes24(std::initializer_list<uint32_t> values)
{
    std::vector<uint8_t> bytes;
    for (uint32_t value : values)
        for (int i = 0; i < 3; ++i) bytes.push_back(uint8_t(value >> (8 * (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 2 - i : i))));
    return bytes;
}

void WriteRowImage(const std::string& path, const RowImage& image)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tiff, nullptr);
    // The width follows from the row's size: seven 32-bit floats are 28 bytes, giving 28*8/32/1 =
    // 7 pixels; the RGB float row of 24 bytes with 3 samples gives 2.
    const uint32_t width = uint32_t(image.row.size() * 8 / image.bits / image.samples);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 1u);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, image.bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, image.samples);
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, image.format);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, image.photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1u);
    // Runs after the standard tags and before the row, so case-specific tags such as SMin/SMax or
    // a colour map are in the directory when the data is written.
    image.moreTags(tiff);
    // TIFFWriteScanline takes a non-const pointer, so a copy of the row is passed instead of the
    // const member.
    std::vector<uint8_t> row = image.row;
    ASSERT_EQ(TIFFWriteScanline(tiff, row.data(), 0, 0), 1);
    TIFFClose(tiff);
}

// The page's samples as 16-bit values (8-bit images: one byte each).
std::vector<uint32_t> PageSamples(const std::string& pdf, int bits)
{
    // Object 3 holds the page image in these files, and --filtered-stream-data gives its decoded
    // bytes; qpdf's error output is discarded.
    const std::string stream =
        RunCommand("qpdf --show-object=3 --filtered-stream-data " + Quote(pdf) + " 2>/dev/null").output;
    std::vector<uint32_t> values;
    const size_t step = bits == 16 ? 2 : 1;
    // Sixteen-bit samples are read big-endian, two bytes at a time, so bytes 0x40 0x00 give 16384;
    // the loop bound drops an odd trailing byte.
    for (size_t i = 0; i + step <= stream.size(); i += step)
        values.push_back(bits == 16 ? uint32_t(uint8_t(stream[i])) << 8 | uint8_t(stream[i + 1]) : uint8_t(stream[i]));
    return values;
}

struct ReducedCase {
    const char* name;
    RowImage image;
    // Width in bits of each page sample that PageSamples reads: 16 or 8.
    int pageBits;
    // Expected page samples in stream order, so an RGB pixel contributes three entries.
    std::vector<uint32_t> page;
    // Note text expected after "reduced.tif, image 1: ".
    const char* note;
};

const double kNan = std::nan("");

// Floats map onto 0..65535 by rounding. Values already within 0..1 use 0..1: 0.75 gives 49151.25,
// so 49151. Otherwise the image's own lowest to highest finite value is used, shared by all
// samples: for the 64-bit row that is -2..6, so 0 gives 16384 and infinity clamps to 65535; for
// the RGB row it is 0..40, so 30 gives 49151. Signed integers add half their range, then keep the
// top 16 bits: 0x12345678 becomes 0x92345678, so 0x9234.
const ReducedCase kCases[] = {
    {"float with SMin/SMaxSampleValue: -1..3, clamped beyond, not-a-number 0",
     {32, SAMPLEFORMAT_IEEEFP, PHOTOMETRIC_MINISBLACK, 1, Bytes<float>({-1, 0, 1, 3, 5, -7, float(kNan)}),
      [](TIFF* t) {
          // With SMin -1 and SMax 3, a value v maps to (v+1)/4 of 65535, rounded: 0 gives
          // 16383.75, so 16384; 1 gives 32767.5, so 32768; 5 and -7 fall outside and clamp to
          // 65535 and 0.
          TIFFSetField(t, TIFFTAG_SMINSAMPLEVALUE, -1.0);
          TIFFSetField(t, TIFFTAG_SMAXSAMPLEVALUE, 3.0);
      }},
     16, {0, 16384, 32768, 65535, 65535, 0, 0}, "32-bit floating-point samples reduced to 16 bits"},
    {"float within 0..1 maps from 0..1, not from its own range",
     {32, SAMPLEFORMAT_IEEEFP, PHOTOMETRIC_MINISBLACK, 1, Bytes<float>({0.25f, 0.5f, 0.75f})},
     16, {16384, 32768, 49151}, "32-bit floating-point samples reduced to 16 bits"},
    {"64-bit float beyond 0..1 maps from its own lowest to highest",
     {64, SAMPLEFORMAT_IEEEFP, PHOTOMETRIC_MINISBLACK, 1, Bytes<double>({-2, 0, 2, 6, INFINITY})},
     16, {0, 16384, 32768, 65535, 65535}, "64-bit floating-point samples reduced to 16 bits"},
    {"half floats",
     {16, SAMPLEFORMAT_IEEEFP, PHOTOMETRIC_MINISBLACK, 1, Bytes<uint16_t>({0x0000, 0x3400, 0x3800, 0x3C00})},
     16, {0, 16384, 32768, 65535}, "16-bit floating-point samples turned into 16-bit integers"},
    {"RGB floats share one range",
     {32, SAMPLEFORMAT_IEEEFP, PHOTOMETRIC_RGB, 3, Bytes<float>({0, 10, 20, 40, 30, 0})},
     16, {0, 16384, 32768, 65535, 49151, 0}, "32-bit floating-point samples reduced to 16 bits"},
    {"signed 8 bits shifted", {8, SAMPLEFORMAT_INT, PHOTOMETRIC_MINISBLACK, 1, Bytes<int8_t>({-128, -1, 0, 127})},
     8, {0, 127, 128, 255}, "signed 8-bit samples shifted to unsigned"},
    {"signed 16 bits shifted", {16, SAMPLEFORMAT_INT, PHOTOMETRIC_MINISBLACK, 1, Bytes<int16_t>({-32768, -1, 0, 32767})},
     16, {0, 32767, 32768, 65535}, "signed 16-bit samples shifted to unsigned"},
    {"signed 32 bits shifted, top 16 bits",
     {32, SAMPLEFORMAT_INT, PHOTOMETRIC_MINISBLACK, 1, Bytes<int32_t>({INT32_MIN, -1, 0, 0x12345678, INT32_MAX})},
     16, {0, 0x7FFF, 0x8000, 0x9234, 0xFFFF}, "signed 32-bit samples shifted to unsigned and reduced to 16 bits"},
    {"unsigned 32 bits, top 16 bits",
     {32, SAMPLEFORMAT_UINT, PHOTOMETRIC_MINISBLACK, 1, Bytes<uint32_t>({0, 0x0000FFFF, 0x12345678, 0xFFFFFFFF})},
     16, {0, 0, 0x1234, 0xFFFF}, "32-bit samples reduced to 16 bits"},
    {"unsigned 24 bits, top 16 bits", {24, SAMPLEFORMAT_UINT, PHOTOMETRIC_MINISBLACK, 1, Bytes24({0, 0xABCDEF, 0xFFFFFF})},
     16, {0, 0xABCD, 0xFFFF}, "24-bit samples reduced to 16 bits"},
    {"unsigned 64 bits, top 16 bits",
     {64, SAMPLEFORMAT_UINT, PHOTOMETRIC_MINISBLACK, 1, Bytes<uint64_t>({0, 0xFEDC000000000001ull, ~0ull})},
     16, {0, 0xFEDC, 0xFFFF}, "64-bit samples reduced to 16 bits"},
    {"16-bit palette becomes RGB of its colour map",
     {16, SAMPLEFORMAT_UINT, PHOTOMETRIC_PALETTE, 1, Bytes<uint16_t>({0, 1, 65535}),
      [](TIFF* t) {
          // One entry for each of the 65536 16-bit indices per channel; being static, the three
          // vectors are created once however often the hook runs.
          static std::vector<uint16_t> red(65536), green(65536), blue(65536);
          // Only indices 1 and 65535 get nonzero colours, so the three pixels 0, 1 and 65535
          // expand to 0,0,0 then 65535,256,4660 then 1,2,3, each component as stored.
          red[1] = 65535, green[1] = 256, blue[1] = 4660;
          red[65535] = 1, green[65535] = 2, blue[65535] = 3;
          TIFFSetField(t, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
      }},
     16, {0, 0, 0, 65535, 256, 4660, 1, 2, 3}, "16-bit palette turned into RGB"},
};

class ReducedForms : public testing::TestWithParam<ReducedCase> {};

TEST_P(ReducedForms, PageSamplesFollowTheRule)
{
    const ReducedCase& c = GetParam();
    TempDir dir;
    const std::string tiff = dir.File("reduced.tif"), pdf = dir.File("reduced.pdf");
    WriteRowImage(tiff, c.image);
    // Cleared first so that the notes and last message afterwards come only from this conversion.
    CSL_clearMessages();
    ASSERT_EQ(ConvertFile(tiff, pdf, CSL_FILE_PDF), 0) << CSL_getLastMessage();
    std::string report;
    // qpdf's check of the PDF must pass; otherwise its report is printed with the failure.
    EXPECT_TRUE(QpdfCheckClean(pdf, &report)) << report;
    EXPECT_EQ(PageSamples(pdf, c.pageBits), c.page);
    // Exactly one note, prefixed with the source file's name and the image number counted from 1,
    // and ending in a newline.
    EXPECT_EQ(std::string(CSL_getNotes()), std::string("reduced.tif, image 1: ") + c.note + "\n");
    // A note is not an error: the last message stays empty.
    EXPECT_STREQ(CSL_getLastMessage(), "");
}

// Same renaming as in the PostScript test: each character other than a letter or digit becomes
// '_'.
std::string CaseName(const testing::TestParamInfo<ReducedCase>& info)
{
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Csl, ReducedForms, testing::ValuesIn(kCases), CaseName);

// LogLuv goes through libtiff's own 8-bit conversion: the page holds exactly what it gives.
TEST(ReducedForms, LogLuvIsLibtiffsEightBitRgb)
{
    TempDir dir;
    const std::string tiff = dir.File("hdr.tif"), pdf = dir.File("hdr.pdf");
    // One pixel for each of the six colours below.
    const uint32_t width = 6;
    {
        TIFF* out = TIFFOpen(tiff.c_str(), "w");
        ASSERT_NE(out, nullptr);
        TIFFSetField(out, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(out, TIFFTAG_IMAGELENGTH, 1u);
        TIFFSetField(out, TIFFTAG_COMPRESSION, COMPRESSION_SGILOG);
        TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_LOGLUV);
        TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        // The float data format lets the scanline be handed over as XYZ floats, which libtiff
        // encodes as LogLuv.
        TIFFSetField(out, TIFFTAG_SGILOGDATAFMT, SGILOGDATAFMT_FLOAT);
        TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, 1u);
        // CIE XYZ: dark grey, white, a red, a green, a blue, and a light beyond white.
        float xyz[width * 3] = {0.05f, 0.05f, 0.05f, 0.95f, 1.0f, 1.09f, 0.41f, 0.21f, 0.02f,
                                0.36f, 0.72f, 0.12f, 0.18f, 0.07f, 0.95f, 4.0f,  4.2f,  4.5f};
        ASSERT_EQ(TIFFWriteScanline(out, xyz, 0, 0), 1);
        TIFFClose(out);
    }
    std::vector<uint8_t> expected(width * 3);
    {
        TIFF* in = TIFFOpen(tiff.c_str(), "r");
        ASSERT_NE(in, nullptr);
        // Reading back in the 8-bit data format makes libtiff's own codec produce 8-bit RGB, three
        // bytes per pixel and 18 in all, which the page must match byte for byte.
        TIFFSetField(in, TIFFTAG_SGILOGDATAFMT, SGILOGDATAFMT_8BIT);
        ASSERT_EQ(TIFFReadEncodedStrip(in, 0, expected.data(), tmsize_t(expected.size())), tmsize_t(expected.size()));
        TIFFClose(in);
    }
    CSL_clearMessages();
    ASSERT_EQ(ConvertFile(tiff, pdf, CSL_FILE_PDF), 0) << CSL_getLastMessage();
    const std::vector<uint32_t> page = PageSamples(pdf, 8);
    EXPECT_EQ(page, std::vector<uint32_t>(expected.begin(), expected.end()));
    EXPECT_STREQ(CSL_getNotes(), "hdr.tif, image 1: LogLuv samples reduced to 8-bit RGB\n");
}

// TIFF output copies a reduced kind as it is, with no note.
TEST(ReducedForms, TiffOutputKeepsTheSamplesAsTheyAre)
{
    TempDir dir;
    const std::string tiff = dir.File("float.tif"), copy = dir.File("copy.tif");
    // Reuses the first case's float row together with its SMin/SMax tags.
    WriteRowImage(tiff, kCases[0].image);
    CSL_clearMessages();
    ASSERT_EQ(ConvertFile(tiff, copy, CSL_FILE_TIFF), 0) << CSL_getLastMessage();
    // Nothing is reduced for TIFF output, so no note is left.
    EXPECT_STREQ(CSL_getNotes(), "");
    TIFF* in = TIFFOpen(copy.c_str(), "r");
    ASSERT_NE(in, nullptr);
    uint16_t bits = 0, format = 0;
    TIFFGetField(in, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(in, TIFFTAG_SAMPLEFORMAT, &format);
    std::vector<uint8_t> row(kCases[0].image.row.size());
    ASSERT_EQ(TIFFReadEncodedStrip(in, 0, row.data(), tmsize_t(row.size())), tmsize_t(row.size()));
    TIFFClose(in);
    // Bit depth, sample format and row bytes must all come back exactly as written.
    EXPECT_EQ(bits, 32);
    EXPECT_EQ(format, SAMPLEFORMAT_IEEEFP);
    EXPECT_EQ(row, kCases[0].image.row);
}

// Alpha of a floating-point image is a coverage from 0 to 1, whatever range its colour spans.
TEST(ReducedForms, FloatAlphaMapsFromZeroToOne)
{
    TempDir dir;
    const std::string tiff = dir.File("alpha.tif"), pdf = dir.File("alpha.pdf");
    // Two samples per pixel, grey then alpha: greys 0, 50 and 100, alphas 0, 0.25 and 1.
    RowImage image{32, SAMPLEFORMAT_IEEEFP, PHOTOMETRIC_MINISBLACK, 2, Bytes<float>({0, 0, 50, 0.25f, 100, 1}),
                   [](TIFF* t) {
                       const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
                       TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
                   }};
    WriteRowImage(tiff, image);
    ASSERT_EQ(ConvertFile(tiff, pdf, CSL_FILE_PDF), 0) << CSL_getLastMessage();
    // The soft mask is written first (object 3), the colour after it.
    EXPECT_EQ(PageSamples(pdf, 16), (std::vector<uint32_t>{0, 16384, 65535}));
    // Object 5 is the colour stream: three 16-bit greys, so 6 bytes.
    const std::string colour =
        RunCommand("qpdf --show-object=5 --filtered-stream-data " + Quote(pdf) + " 2>/dev/null").output;
    ASSERT_EQ(colour.size(), 6u);
    // Grey 50 lies halfway in the grey range 0..100, so 32767.5 rounds to 32768, read big-endian
    // from bytes 2 and 3; the alpha, by contrast, mapped from 0..1.
    EXPECT_EQ(uint8_t(colour[2]) << 8 | uint8_t(colour[3]), 32768);
}

}  // namespace
