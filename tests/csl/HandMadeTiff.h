// Classic little-endian TIFF files put together byte by byte, for tags that libtiff reads but
// will not write (tiles of any size, counts that contradict each other).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace csltest {

struct TagEntry {
    uint16_t tag;
    uint16_t type;  // 3 SHORT or 4 LONG
    std::vector<uint32_t> values;
};

// Where the data block starts in the file: strip and tile offsets are counted from the file's
// start, so a chunk at position p of the data block is at kDataStart + p.
constexpr uint32_t kDataStart = 8;

// The header, the data block, then one directory holding the entries (sorted by tag, with their
// values out of line where they do not fit in the entry).
std::string HandMadeTiff(std::vector<TagEntry> entries, const std::string& data);

}  // namespace csltest
