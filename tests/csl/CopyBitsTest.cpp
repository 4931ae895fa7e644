// Tile rows copied to bit positions of a band row: exactly the bits asked for, nothing around them.
#include "platform/csl/RowReader.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// "1" and "0" characters, most significant bit first, for readable cases.
std::vector<uint8_t> Bytes(const std::string& bits)
{
    // Rounds up to whole bytes and fills bit i from the top of its byte, so "101" gives one byte
    // 0xA0 with zeros after.
    std::vector<uint8_t> bytes((bits.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == '1') bytes[i / 8] = uint8_t(bytes[i / 8] | 0x80 >> (i % 8));
    return bytes;
}

std::string Bits(const std::vector<uint8_t>& bytes)
{
    // Expands every byte into eight characters, so results include the padding bits of the last
    // byte.
    std::string bits;
    for (uint8_t byte : bytes)
        for (int i = 7; i >= 0; --i) bits += (byte >> i & 1) ? '1' : '0';
    return bits;
}

TEST(CopyBits, LandsAtItsBitPositionAndKeepsTheRest)
{
    const struct {
        const char* name;
        std::string from;
        uint64_t count;
        std::string to;
        uint64_t at;
        std::string want;
    } cases[] = {
        {"whole bytes", "1010101111001101", 16, "0000000000000000", 0, "1010101111001101"},
        {"a partial byte keeps what follows", "11111111", 3, "00000000", 0, "11100000"},
        {"a 12-pixel 1-bit tile after another", "101100111010", 12, "111111111111000000000000", 12, "111111111111101100111010"},
        {"one pixel in the middle of a byte", "1", 1, "00000000", 5, "00000100"},
        {"zero into ones", "0", 1, "11111111", 7, "11111110"},
        {"across three bytes", "1111111111", 10, "000000000000000000000000", 7, "000000011111111110000000"},
        {"2-bit samples at an odd pixel", "1001", 4, "0000000000000000", 6, "0000001001000000"},
        {"nothing", "1", 0, "01010101", 3, "01010101"},
    };
    // Each case copies count bits from the start of from to bit position at of to, most
    // significant first; bits of to outside at to at + count must stay. "across three bytes" puts
    // ten ones at positions 7 through 16.
    for (const auto& c : cases) {
        const std::vector<uint8_t> from = Bytes(c.from);
        std::vector<uint8_t> to = Bytes(c.to);
        csl::CopyBits(from.data(), c.count, to.data(), c.at);
        EXPECT_EQ(Bits(to), c.want) << c.name;
    }
}

}  // namespace
