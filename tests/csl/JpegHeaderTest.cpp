/*
 * Checks that the JPEG header parser reads a stream up to its scan header, and checks the helpers
 * that use the parsed header. Each test stream is built from small segment constants and builders.
 * These pieces are joined in order and sometimes cut short or altered to make malformed shapes. A
 * table of cases checks which streams parse and, for those that do, the image size, MCU size,
 * restart and Adobe flags and scan offset. The other tests cover three more helpers: joining a
 * strip's header with a tables-only stream into one header, comparing two strips' headers except
 * for height, and recognising a whole tables-only stream.
 */
#include "platform/csl/JpegHeader.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// count must be at most the vector's size; otherwise the unsigned subtraction wraps around.
Bytes Cut(Bytes bytes, size_t count)
{
    bytes.resize(bytes.size() - count);
    return bytes;
}

const Bytes kSoi = {0xFF, 0xD8};
// The length field 4 counts its own two bytes plus the two content bytes.
const Bytes kTable = {0xFF, 0xDB, 0, 4, 0, 1};  // a table's segment: its content does not matter here
const Bytes kAdobe = {0xFF, 0xEE, 0, 7, 'A', 'd', 'o', 'b', 'e'};
// The restart interval is big-endian: 0x000A here, 0 in kNoRestart, which the cases expect to read
// as no restart interval.
const Bytes kRestart = {0xFF, 0xDD, 0, 4, 0, 10};
const Bytes kNoRestart = {0xFF, 0xDD, 0, 4, 0, 0};

// A frame of 24 x 16 pixels: Y sampled 2 x 2, Cb and Cr 1 x 1 (or one component, sampled 2 x 2).
Bytes Frame(uint8_t marker, int components = 3, uint8_t heightLow = 16)
{
    // Length is 8 + 3 per component: two length bytes, precision, two height bytes, two width
    // bytes and the count, so three components give 17; height is 0x00 then heightLow, and width
    // is 24.
    Bytes frame = {0xFF, marker, 0, uint8_t(8 + 3 * components), 8, 0, heightLow, 0, 24, uint8_t(components)};
    // Each component gets id c + 1 and sampling 0x22 (2 x 2) for the first, 0x11 for the rest, so
    // Y sets the 16 x 16 MCU.
    for (int c = 0; c < components; ++c) frame.insert(frame.end(), {uint8_t(c + 1), uint8_t(c == 0 ? 0x22 : 0x11), 0});
    return frame;
}

// A frame that says three components but holds the fields of two.
Bytes ShortFrame()
{
    Bytes frame = Frame(0xC0);
    // Index 3 is the length's low byte: 17 becomes 14, matching the three bytes removed next,
    // while the count byte still says 3.
    frame[3] -= 3;
    frame.resize(frame.size() - 3);
    return frame;
}

Bytes Scan(int components = 3)
{
    // Length is 6 + 2 per component: two length bytes, the count and the three closing bytes
    // (spectral start 0, end 63, approximation 0); three components give 12.
    Bytes scan = {0xFF, 0xDA, 0, uint8_t(6 + 2 * components), uint8_t(components)};
    for (int c = 0; c < components; ++c) scan.insert(scan.end(), {uint8_t(c + 1), 0});
    scan.insert(scan.end(), {0, 63, 0});
    return scan;
}

TEST(JpegHeader, ReadsTheFrameUpToTheScan)
{
    const struct {
        const char* name;
        Bytes bytes;
        bool parsed;
        uint32_t mcuWidth, mcuHeight;
        bool restart, adobe;
    } cases[] = {
        {"baseline YCbCr 4:2:0", Join({kSoi, kTable, Frame(0xC0), Scan(), {0x12, 0x34}}), true, 16, 16, false, false},
        {"progressive", Join({kSoi, Frame(0xC2), Scan()}), true, 16, 16, false, false},
        {"one component: blocks of 8 whatever its sampling", Join({kSoi, Frame(0xC0, 1), Scan(1)}), true, 8, 8, false, false},
        {"fill bytes before a marker", Join({kSoi, {0xFF}, Frame(0xC1), Scan()}), true, 16, 16, false, false},
        {"restart interval", Join({kSoi, kRestart, Frame(0xC0), Scan()}), true, 16, 16, true, false},
        {"restart interval of zero", Join({kSoi, kNoRestart, Frame(0xC0), Scan()}), true, 16, 16, false, false},
        {"Adobe marker", Join({kSoi, kAdobe, Frame(0xC0), Scan()}), true, 16, 16, false, true},
        {"arithmetic coding", Join({kSoi, Frame(0xC9), Scan()}), false, 0, 0, false, false},
        {"lossless", Join({kSoi, Frame(0xC3), Scan()}), false, 0, 0, false, false},
        {"two frames", Join({kSoi, Frame(0xC0), Frame(0xC0), Scan()}), false, 0, 0, false, false},
        {"scan before any frame", Join({kSoi, Scan()}), false, 0, 0, false, false},
        {"no start of image", Join({Frame(0xC0), Scan()}), false, 0, 0, false, false},
        {"cut inside the scan header", Cut(Join({kSoi, Frame(0xC0), Scan()}), 3), false, 0, 0, false, false},
        {"segment length past the end", Join({kSoi, {0xFF, 0xDB, 0x7F, 0xFF, 0}}), false, 0, 0, false, false},
        {"frame shorter than its fields, at the end", Join({kSoi, {0xFF, 0xC0, 0, 6, 8, 0, 16, 0}}), false, 0, 0, false, false},
        {"frame shorter than its components", Join({kSoi, ShortFrame(), Scan()}), false, 0, 0, false, false},
        {"scan header without its count", Join({kSoi, Frame(0xC0), {0xFF, 0xDA, 0, 2}}), false, 0, 0, false, false},
        {"segment length below two", Join({kSoi, {0xFF, 0xDB, 0, 1}, Frame(0xC0), Scan()}), false, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        csl::JpegHeader header;
        // ASSERT stops at the first case whose parse result differs, so the field checks never
        // read a header the parser rejected.
        ASSERT_EQ(csl::ParseJpegHeader(c.bytes.data(), c.bytes.size(), header), c.parsed) << c.name;
        if (!c.parsed) continue;
        EXPECT_EQ(header.width, 24u) << c.name;
        EXPECT_EQ(header.height, 16u) << c.name;
        // With 2 x 2 luma sampling the MCU is 8 × 2 = 16 pixels each way; with one component the
        // cases expect 8.
        EXPECT_EQ(csl::McuWidth(header), c.mcuWidth) << c.name;
        EXPECT_EQ(csl::McuHeight(header), c.mcuHeight) << c.name;
        EXPECT_EQ(header.restartInterval, c.restart) << c.name;
        EXPECT_EQ(header.adobe, c.adobe) << c.name;
        // scanAt is taken as the offset of the scan marker's 0xFF byte, so the byte after it is
        // 0xDA.
        EXPECT_EQ(c.bytes[header.scanAt + 1], 0xDA) << c.name;
    }
}

TEST(JpegHeader, JoinedHeaderHasTheImagesHeightAndARestartIntervalOfOneStrip)
{
    const Bytes strip = Join({kSoi, Frame(0xC0), Scan(), {0x12, 0x34, 0xFF, 0xD9}});
    csl::JpegHeader header;
    ASSERT_TRUE(csl::ParseJpegHeader(strip.data(), strip.size(), header));
    const Bytes tables = Join({kSoi, kTable, {0xFF, 0xD9}});

    Bytes frame = Frame(0xC0);
    // Height bytes 0x01, 0x2C make 300, the row count passed to JoinedJpegHeader.
    frame[5] = 0x01;  // 300 rows
    frame[6] = 0x2C;
    // The joined header carries the given interval 0x102 big-endian, whatever the strip itself
    // had.
    const Bytes restart = {0xFF, 0xDD, 0, 4, 0x01, 0x02};
    // Expected result: the tables stream without its end marker, then the strip's frame with the
    // new height, a restart segment and the scan header; the strip's entropy data and end marker
    // are left out.
    EXPECT_EQ(csl::JoinedJpegHeader(tables, false, strip.data(), header, 300, 0x102), Join({kSoi, kTable, frame, restart, Scan()}));
    EXPECT_EQ(csl::JoinedJpegHeader({}, false, strip.data(), header, 300, 0x102), Join({kSoi, frame, restart, Scan()}));
    // RGB data says so with Adobe's marker, transform 0.
    const Bytes joined = csl::JoinedJpegHeader({}, true, strip.data(), header, 300, 0x102);
    // With the RGB flag set, the first 18 bytes are JpegStart(true) instead of the plain start
    // marker, and byte 17 is checked to be zero.
    EXPECT_EQ(Bytes(joined.begin(), joined.begin() + 18), csl::JpegStart(true));
    EXPECT_EQ(joined[17], 0);
    EXPECT_EQ(Bytes(joined.begin() + 18, joined.end()), Join({frame, restart, Scan()}));
}

TEST(JpegHeader, StripsMatchButForTheirHeight)
{
    const Bytes first = Join({kSoi, kTable, Frame(0xC0), Scan()});
    csl::JpegHeader header;
    ASSERT_TRUE(csl::ParseJpegHeader(first.data(), first.size(), header));
    // The second strip differs only in the height's low byte (8 against 16).
    EXPECT_TRUE(csl::SameHeaderButHeight(first.data(), Join({kSoi, kTable, Frame(0xC0, 3, 8), Scan()}).data(), header));
    Bytes otherTable = first;
    // Index 5 is the table segment's length low byte (4 becomes 2), so a change before the frame
    // must make the headers differ.
    otherTable[5] = 2;
    EXPECT_FALSE(csl::SameHeaderButHeight(first.data(), otherTable.data(), header));
    Bytes otherWidth = first;
    // frameAt + 8 is the width's low byte: 24 becomes 32.
    otherWidth[header.frameAt + 8] = 32;
    EXPECT_FALSE(csl::SameHeaderButHeight(first.data(), otherWidth.data(), header));
}

TEST(JpegHeader, TablesStreamIsWholeAbbreviatedStream)
{
    EXPECT_TRUE(csl::IsTablesStream(Join({kSoi, kTable, {0xFF, 0xD9}})));
    // Without the closing 0xFF 0xD9 the stream is not whole.
    EXPECT_FALSE(csl::IsTablesStream(Join({kSoi, kTable})));
    // 0xD9 with no 0xFF before it is no end marker.
    EXPECT_FALSE(csl::IsTablesStream({0xFF, 0xD8, 0xD9}));
    EXPECT_FALSE(csl::IsTablesStream({}));
}

}  // namespace
