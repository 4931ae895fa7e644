// The markers in front of a JPEG strip's or tile's entropy-coded data, and the header that lets
// several strips of one image run on as a single JPEG stream. Pure functions of bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace csl {

struct JpegHeader {
    uint8_t frameMarker = 0;  // 0xC0 baseline, 0xC1 extended, 0xC2 progressive
    uint8_t precision = 0;
    uint32_t height = 0;
    uint32_t width = 0;
    int components = 0;
    int maxH = 1;  // largest sampling factors among the components
    int maxV = 1;
    int scanComponents = 0;
    bool restartInterval = false;  // a DRI marker
    bool adobe = false;            // an APP14 "Adobe" marker: readers may invert CMYK for it
    size_t frameAt = 0;            // offset of the frame marker
    size_t scanAt = 0;             // offset of the SOS marker
    size_t dataAt = 0;             // first byte of entropy-coded data
};

// Reads the markers from SOI to the end of the first SOS. False when the bytes hold no such
// header, or a frame type other than baseline, extended or progressive Huffman.
bool ParseJpegHeader(const uint8_t* data, size_t size, JpegHeader& header);

// The pixel size of one MCU of a single interleaved scan.
uint32_t McuWidth(const JpegHeader& header);
uint32_t McuHeight(const JpegHeader& header);

// SOI, then for RGB data (not YCbCr) an Adobe marker saying so: some readers take three
// components for YCbCr whatever the PDF's /ColorTransform says.
std::vector<uint8_t> JpegStart(bool rgbData);

// The header of the joined stream: JpegStart, the tables of tables (a JPEGTables tag's
// abbreviated stream, or empty), the first strip's markers with the frame's height set to the
// image's, and a restart interval of one strip; the strips' data follow, each but the last
// followed by RSTn.
std::vector<uint8_t> JoinedJpegHeader(const std::vector<uint8_t>& tables, bool rgbData, const uint8_t* firstStrip,
                                      const JpegHeader& header, uint32_t imageHeight, uint32_t restartInterval);

// Whether two strips' headers are the same but for the frame's height.
bool SameHeaderButHeight(const uint8_t* a, const uint8_t* b, const JpegHeader& header);

// The JPEGTables tag holds a whole abbreviated stream: SOI, tables, EOI.
bool IsTablesStream(const std::vector<uint8_t>& tables);

}  // namespace csl
