// What kyvcsl needs to know of one TIFF image, read once from its directory.
#pragma once

#include <cstdint>
#include <vector>

typedef struct tiff TIFF;

namespace csl {

// How an image's JPEG strips or tiles can be carried without decoding them (read from their
// headers by the caller): not at all; as one stream (one strip, or strips that join); or each
// strip or tile as a JPEG image of its own.
enum class JpegFit { None, Whole, PerChunk };

struct ImageInfo {
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bitsPerSample = 1;
    uint16_t samplesPerPixel = 1;
    uint16_t sampleFormat = 1;  // 1 unsigned, 2 signed, 3 float
    uint16_t photometric = 0;
    uint16_t compression = 1;
    uint16_t planar = 1;  // 1 contiguous, 2 separate
    uint16_t predictor = 1;
    uint16_t fillOrder = 1;
    uint16_t inkSet = 1;
    uint32_t t4Options = 0;
    uint32_t t6Options = 0;
    bool tiled = false;
    uint32_t tileWidth = 0;
    uint32_t tileHeight = 0;
    uint32_t rowsPerStrip = 0;
    uint32_t chunkCount = 0;  // strips or tiles, over all planes
    bool bigEndian = false;
    bool lzwOldStyle = false;  // the pre-1990 LZW of old writers, which PDF cannot decode
    JpegFit jpegFit = JpegFit::None;
    std::vector<uint16_t> extraSamples;
    std::vector<uint16_t> colorMap;  // red, green, blue entries one after the other
    std::vector<uint8_t> jpegTables;
    std::vector<uint8_t> iccProfile;
    uint32_t ppiX = 0;  // whole pixels per inch, 0 when the file gives none
    uint32_t ppiY = 0;
    uint16_t orientation = 1;  // 1 to 8 as TIFF numbers them; anything else is taken for 1
    // SMinSampleValue and SMaxSampleValue (the lowest and highest over all samples), when the file
    // gives both and they make a range.
    bool hasSampleRange = false;
    double sampleMin = 0;
    double sampleMax = 0;
};

// Where strip or tile index lies in the image, in pixels from the top left; a tile keeps its
// whole size at the right and bottom edges, a strip ends with the image. Single-plane chunks.
struct ChunkBox {
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};
ChunkBox ChunkGeometry(const ImageInfo& info, uint32_t index);
// The image as it is meant to be seen: an orientation of 5 to 8 lies on its side, so its width
// is the stored height (and the resolutions follow).
bool LiesOnItsSide(const ImageInfo& info);
uint32_t ShownWidth(const ImageInfo& info);
uint32_t ShownHeight(const ImageInfo& info);
uint32_t ShownPpiX(const ImageInfo& info);
uint32_t ShownPpiY(const ImageInfo& info);

// Reads the current directory. Throws CslError(InputUnreadable) for sizes that libtiff reports
// as zero or inconsistent.
ImageInfo ReadImageInfo(TIFF* tiff);

// Pixels per inch from the TIFF resolution tags: unit 2 inch, 3 centimetre, anything else none.
uint32_t ResolutionToPpi(float resolution, uint16_t unit);

}  // namespace csl
