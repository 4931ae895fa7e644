// How one TIFF image becomes a page image: its colour space and depth, and whether its compressed
// data is carried as it stands or decoded and compressed again. A pure function of ImageInfo.
#pragma once

#include "platform/csl/ImageInfo.h"

#include <string>
#include <vector>

namespace csl {

enum class ColourSpace { Gray, Rgb, Cmyk, Indexed };

enum class Route {
    CopyCcitt,   // CCITT G3/G4 strip -> CCITTFaxDecode
    CopyJpeg,    // JPEG strip with its tables, or strips joined into one stream -> DCTDecode
    PlaceChunks, // each strip or tile an image of its own (JPEG, Deflate, LZW), placed side by side
    CopyFlate,   // Deflate strip, with its predictor -> FlateDecode
    CopyLzw,     // LZW strip, with its predictor -> LZWDecode
    DecodeRows,  // decoded by libtiff, compressed with Flate
    DecodeRgba,  // YCbCr without JPEG, old-style JPEG: decoded to RGB by libtiff's RGBA reader
};

struct ImagePlan {
    Route route = Route::DecodeRows;
    ColourSpace colourSpace = ColourSpace::Gray;
    int colourSamples = 1;   // samples that carry colour (1 for palette)
    int outputBits = 8;      // bits per component on the page: 1, 2, 4, 8 or 16
    bool invert = false;     // min-is-white
    int alphaSample = -1;    // index among the pixel's samples; -1 without alpha
    bool alphaAssociated = false;
    bool jpegAsRgb = false;  // JPEG decoded by libtiff with its colour conversion to RGB
    bool jpegRgbData = false;  // JPEG data holding RGB (not YCbCr): no colour transform on decoding
    bool pngPredictor = false;
    std::vector<uint8_t> palette;  // RGB triples for Indexed
};

// Returns false and a reason when the image has no lossless page form. Without placeChunks (an
// output that cannot place several images as one), strips and tiles that do not make one stream
// are decoded.
bool PlanImage(const ImageInfo& info, ImagePlan& plan, std::string& refusal, bool placeChunks = true);

// The PDF Decode array of the colour image (empty when the default fits): min-is-white, and
// samples widened to a depth PDF knows (3 bits stored in 4, 12 in 16) keep their values.
std::vector<double> ColourDecode(const ImageInfo& info, const ImagePlan& plan);
std::vector<double> AlphaDecode(const ImageInfo& info, const ImagePlan& plan);

// Bits of the TIFF's samples as the page sees them after decoding.
int InputBits(const ImageInfo& info, const ImagePlan& plan);

}  // namespace csl
