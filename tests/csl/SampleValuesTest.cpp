/*
 * Checks the sample helpers: turning raw 16-, 24-, 32- and 64-bit float bit patterns into doubles,
 * mapping a double onto 0..65535 within a low..high range with clamping, and fetching one raw
 * sample from packed, wide or separate-plane rows. Each case pairs an input with the exact
 * expected result, so rounding is pinned down as well.
 */
#include "platform/csl/SampleValues.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(SampleValues, FloatsOfEveryWidth)
{
    const struct {
        uint64_t raw;
        int bits;
        double value;
    } cases[] = {
        {0x3C00, 16, 1.0},         {0xC000, 16, -2.0},        {0x7BFF, 16, 65504.0},
        {0x0001, 16, std::ldexp(1.0, -24)},                   {0x3555, 16, 0.333251953125},
        {0x3F0000, 24, 1.0},       {0x400000, 24, 2.0},       {0xBE0000, 24, -0.5},
        {0x3F8000, 24, 1.5},       {0x000001, 24, std::ldexp(1.0, -78)},
        {0x3F800000, 32, 1.0},     {0xC2C80000, 32, -100.0},
        {0x3FF0000000000000, 64, 1.0}, {0x3FD0000000000000, 64, 0.25},
    };
    // The 24-bit cases imply a 7-bit exponent biased by 63 with 16 fraction bits: 0x3F0000 has
    // exponent 63 and gives 1.0, 0x3F8000 adds a half for 1.5, and 0x000001, the smallest
    // subnormal, gives 2^(1-63-16) = 2^-78.
    for (const auto& c : cases) EXPECT_EQ(csl::FloatSample(c.raw, c.bits), c.value) << std::hex << c.raw << "/" << std::dec << c.bits;
    EXPECT_TRUE(std::isinf(csl::FloatSample(0x7C00, 16)));
    EXPECT_TRUE(std::isnan(csl::FloatSample(0x7E00, 16)));
    EXPECT_TRUE(std::isinf(csl::FloatSample(0x7F0000, 24)));
}

TEST(SampleValues, FloatsMapOntoSixteenBitsClamped)
{
    const struct {
        double value, low, high;
        uint32_t page;
    } cases[] = {
        {0, 0, 1, 0},          {1, 0, 1, 65535},       {0.5, 0, 1, 32768},   {-3, 0, 1, 0},
        {7, 0, 1, 65535},      {20, -40, 60, 39321},   {INFINITY, 0, 1, 65535}, {-INFINITY, 0, 1, 0},
        {NAN, 0, 1, 0},        {5, 5, 5, 0},           // an empty range
        {0, -1.5e308, 1.5e308, 32768},                 // a span beyond the largest double
    };
    // 20 in -40..60 lies 0.6 of the way, and 0.6*65535 = 39321; an empty range gives 0, and a span
    // too wide for a double still puts 0 at the midpoint 32768.
    for (const auto& c : cases) EXPECT_EQ(csl::FloatTo16(c.value, c.low, c.high), c.page) << c.value << " in " << c.low << ".." << c.high;
}

TEST(SampleValues, RawSamplesPackedHostOrderAndPlanar)
{
    // Two 12-bit samples packed most significant bit first: 0xABC and 0x123.
    const uint8_t packed[] = {0xAB, 0xC1, 0x23};
    const uint8_t* rows[] = {packed};
    csl::RowLayout twelve{1, 1, 12, 2};
    // Pixel 0 takes 0xAB and the top half of 0xC1, giving 0xABC; pixel 1 takes the low half 1 and
    // then 0x23, giving 0x123.
    EXPECT_EQ(csl::RawSample(rows, twelve, 0, 0), 0xABCu);
    EXPECT_EQ(csl::RawSample(rows, twelve, 1, 0), 0x123u);

    // 24-bit samples as libtiff hands them out: in the host's byte order.
    uint8_t wide[6];
    const uint32_t first = 0x123456, second = 0xFEDCBA;
    for (int i = 0; i < 3; ++i) {
        // Builds the 24-bit bytes in host order, the same way Bytes24 does in the reduced-form
        // tests.
        const int shift = 8 * (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 2 - i : i);
        wide[i] = uint8_t(first >> shift);
        wide[3 + i] = uint8_t(second >> shift);
    }
    const uint8_t* wideRows[] = {wide};
    csl::RowLayout twentyFour{1, 2, 24, 1};
    EXPECT_EQ(csl::RawSample(wideRows, twentyFour, 0, 0), first);
    EXPECT_EQ(csl::RawSample(wideRows, twentyFour, 0, 1), second);

    // Separate planes: the sample number picks the plane.
    const uint8_t red[] = {1, 2}, green[] = {3, 4};
    const uint8_t* planes[] = {red, green};
    csl::RowLayout separate{2, 1, 8, 2};
    // As the calls show, RawSample takes the pixel and then the sample number, and here sample 1
    // is read from the second plane: green[1] is 4.
    EXPECT_EQ(csl::RawSample(planes, separate, 1, 1), 4u);
}

}  // namespace
