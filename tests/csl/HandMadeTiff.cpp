/*
 * Assembles a little-endian classic TIFF in one pass. An 8-byte header points past the data block,
 * followed by the data, a word-aligned directory of the sorted entries, then every value too long
 * for its entry. Out-of-line offsets are computed before those values are appended, so this order
 * must be kept.
 */
#include "tests/csl/HandMadeTiff.h"

#include <algorithm>

namespace csltest {

namespace {

// Low byte first, as the II byte order requires.
std::string Le16(uint32_t v) { return std::string{char(v & 0xFF), char(v >> 8 & 0xFF)}; }
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

std::string Values(const TagEntry& entry)
{
    std::string bytes;
    // SHORT values take 2 bytes each; any other type takes 4.
    for (uint32_t v : entry.values) bytes += entry.type == 3 ? Le16(v) : Le32(v);
    return bytes;
}

}  // namespace

std::string HandMadeTiff(std::vector<TagEntry> entries, const std::string& data)
{
    // Directory entries must be in ascending tag order, so callers may list them in any order.
    std::sort(entries.begin(), entries.end(), [](const TagEntry& a, const TagEntry& b) { return a.tag < b.tag; });
    std::string file = std::string("II*\0", 4);
    // The directory must start on an even offset: 15 data bytes put it at 8 + 15 + 1 = 24, after
    // one pad byte.
    const uint32_t ifdStart = kDataStart + uint32_t(data.size()) + (data.size() & 1);
    file += Le32(ifdStart) + data + std::string(data.size() & 1, '\0');
    // Out-of-line values follow the count, 12 bytes per entry and the 4-byte next-directory
    // offset.
    uint32_t outOfLine = ifdStart + 2 + uint32_t(entries.size()) * 12 + 4;
    std::string ifd = Le16(uint32_t(entries.size())), extra;
    for (const TagEntry& entry : entries) {
        std::string values = Values(entry);
        ifd += Le16(entry.tag) + Le16(entry.type) + Le32(uint32_t(entry.values.size()));
        // Values of up to 4 bytes sit in the entry itself, zero-padded; one SHORT gets two zero
        // bytes.
        if (values.size() <= 4) {
            ifd += values + std::string(4 - values.size(), '\0');
        } else {
            ifd += Le32(outOfLine + uint32_t(extra.size()));
            extra += values + std::string(values.size() & 1, '\0');
        }
    }
    // A next-directory offset of 0 makes this the only directory.
    return file + ifd + Le32(0) + extra;
}

}  // namespace csltest
