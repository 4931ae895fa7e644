/*
 * Reads a JPEG stream's header from SOI up to its first SOS, recording where the frame, the scan
 * and the entropy-coded data start, the frame's size and sampling, and whether an Adobe APP14 or a
 * nonzero restart interval appears. These offsets let JoinedJpegHeader rebuild a header from the
 * first strip with a new height and restart interval, and let SameHeaderButHeight compare two
 * strips' headers byte for byte except the height.
 */
#include "platform/csl/JpegHeader.h"

#include <algorithm>
#include <cstring>

namespace csl {

namespace {

constexpr uint8_t kSoi = 0xD8, kSos = 0xDA, kDri = 0xDD;
// Counted from the frame marker's 0xFF: two marker bytes, two length bytes and one precision byte
// put the height at 5 and the width at 7.
constexpr size_t kHeightAt = 5;  // the frame's height, from its marker

uint32_t Big16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }

bool ParseFrame(const uint8_t* segment, size_t length, JpegHeader& header)
{
    // segment: marker, length, precision, height, width, count, then 3 bytes per component
    if (length < 10) return false;
    header.precision = segment[4];
    header.height = Big16(segment + kHeightAt);
    header.width = Big16(segment + 7);
    header.components = segment[9];
    if (header.components < 1 || length < size_t(10 + 3 * header.components)) return false;
    for (int c = 0; c < header.components; ++c) {
        // Each component is id, sampling factors, table; the factors byte holds H in its high
        // nibble and V in its low one. Maxima outside 1 to 4 refuse the frame.
        const uint8_t factors = segment[10 + 3 * c + 1];
        header.maxH = std::max(header.maxH, int(factors >> 4));
        header.maxV = std::max(header.maxV, int(factors & 15));
    }
    return header.maxH >= 1 && header.maxH <= 4 && header.maxV >= 1 && header.maxV <= 4;
}

}  // namespace

bool ParseJpegHeader(const uint8_t* data, size_t size, JpegHeader& header)
{
    header = JpegHeader{};
    if (size < 4 || data[0] != 0xFF || data[1] != kSoi) return false;
    size_t at = 2;
    // Each segment needs its marker and two length bytes in view; the length counts itself but not
    // the marker, so the next marker lies 2 + length on.
    while (at + 4 <= size) {
        if (data[at] != 0xFF) return false;
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const size_t length = Big16(data + at + 2);
        if (length < 2 || at + 2 + length > size) return false;
        // C4, C8 and CC share the frame-marker range but are not frames; of the frames only C0 to
        // C2 are accepted, and a second frame refuses the stream.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (header.frameMarker || (marker != 0xC0 && marker != 0xC1 && marker != 0xC2)) return false;
            header.frameMarker = marker;
            header.frameAt = at;
            if (!ParseFrame(data + at, length + 2, header)) return false;
        } else if (marker == 0xEE) {
            header.adobe = length >= 7 && std::memcmp(data + at + 4, "Adobe", 5) == 0;
        } else if (marker == kDri) {
            // A DRI of 0 turns restarts off, so it counts as none.
            header.restartInterval = length >= 4 && Big16(data + at + 4) != 0;
        } else if (marker == kSos) {
            // Parsing stops at the first scan; dataAt is where its entropy-coded data begins.
            if (!header.frameMarker || length < 3) return false;
            header.scanAt = at;
            header.scanComponents = data[at + 4];
            header.dataAt = at + 2 + length;
            return true;
        }
        at += 2 + length;
    }
    return false;
}

// A scan of one component codes single 8 by 8 blocks; an interleaved MCU spans the largest
// factors, so H 2 and V 1 give 16 by 8.
uint32_t McuWidth(const JpegHeader& header) { return header.scanComponents == 1 ? 8 : 8 * uint32_t(header.maxH); }
uint32_t McuHeight(const JpegHeader& header) { return header.scanComponents == 1 ? 8 : 8 * uint32_t(header.maxV); }

std::vector<uint8_t> JpegStart(bool rgbData)
{
    if (!rgbData) return {0xFF, kSoi};
    // APP14 "Adobe", version 100, no flags, transform 0: the components are not YCbCr.
    return {0xFF, kSoi, 0xFF, 0xEE, 0, 14, 'A', 'd', 'o', 'b', 'e', 0, 100, 0, 0, 0, 0, 0};
}

std::vector<uint8_t> JoinedJpegHeader(const std::vector<uint8_t>& tables, bool rgbData, const uint8_t* firstStrip,
                                      const JpegHeader& header, uint32_t imageHeight, uint32_t restartInterval)
{
    std::vector<uint8_t> joined = JpegStart(rgbData);
    // Tables go in before the first strip's own segments.
    if (IsTablesStream(tables)) joined.insert(joined.end(), tables.begin() + 2, tables.end() - 2);  // without SOI and EOI
    // The strip is copied from offset 2, its SOI dropped, so with a 2-byte start, no tables and
    // frameAt 20, the frame marker lands at 20 and its height at 25.
    const size_t frameHeight = joined.size() + header.frameAt - 2 + kHeightAt;
    joined.insert(joined.end(), firstStrip + 2, firstStrip + header.scanAt);
    joined[frameHeight] = uint8_t(imageHeight >> 8);
    joined[frameHeight + 1] = uint8_t(imageHeight);
    // The DRI goes just before SOS; Joins allows no strip a DRI of its own.
    const uint8_t dri[] = {0xFF, kDri, 0, 4, uint8_t(restartInterval >> 8), uint8_t(restartInterval)};
    joined.insert(joined.end(), dri, dri + sizeof dri);
    joined.insert(joined.end(), firstStrip + header.scanAt, firstStrip + header.dataAt);
    return joined;
}

bool SameHeaderButHeight(const uint8_t* a, const uint8_t* b, const JpegHeader& header)
{
    const size_t height = header.frameAt + kHeightAt;
    // Compares everything before the height, then from after it up to dataAt; both buffers must
    // hold at least dataAt bytes.
    return std::memcmp(a, b, height) == 0 && std::memcmp(a + height + 2, b + height + 2, header.dataAt - height - 2) == 0;
}

bool IsTablesStream(const std::vector<uint8_t>& tables)
{
    return tables.size() >= 4 && tables[0] == 0xFF && tables[1] == kSoi && tables[tables.size() - 2] == 0xFF &&
           tables.back() == 0xD9;
}

}  // namespace csl
