// How one TIFF image becomes a page image: its colour space and depth, and whether its compressed
// data is carried as it stands or decoded and compressed again. A pure function of ImageInfo.
#pragma once

#include "platform/csl/ImageInfo.h"

#include <string>
#include <vector>

namespace csl {

enum class ColourSpace { Gray, Rgb, Cmyk, Indexed };

// How decoded samples become page samples. Every form but AsStored is a reduced form, the rule
// that kyvcsl.h states: the page cannot hold such samples as they are.
enum class SampleForm {
    AsStored,
    Shifted,     // signed integers, shifted to unsigned (then their top 16 bits when deeper)
    TopBits,     // unsigned integers deeper than 16 bits: their top 16 bits
    Float,       // floating point mapped from [floatLow, floatHigh] onto 0..65535
    LogLuv8,     // LogL/LogLuv through libtiff's 8-bit conversion (grey or RGB)
    PaletteRgb,  // palette indexes of more than 8 bits: their colour map entries as RGB
};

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
    SampleForm form = SampleForm::AsStored;
    int storedColourSamples = 1;  // samples of the decoded pixel that carry colour (1 for any palette)
    int sampleBits = 8;           // bits of the page values before widening to outputBits
    std::vector<uint16_t> paletteRgb;  // PaletteRgb: RGB triples at sampleBits
    bool measureRange = false;         // Float without a range in the file: the image's samples decide
    double floatLow = 0;
    double floatHigh = 1;
    std::string reduction;  // what the operator is told of a reduced form; empty for AsStored
};

// Returns false and a reason when the image has no page form at all. Without placeChunks (an
// output that cannot place several images as one), strips and tiles that do not make one stream
// are decoded.
bool PlanImage(const ImageInfo& info, ImagePlan& plan, std::string& refusal, bool placeChunks = true);

// The range that floating-point samples are mapped from when the file gives none: 0..1 when every
// finite sample lies in it, else from the lowest to the highest finite sample.
void ChooseFloatRange(ImagePlan& plan, double lowest, double highest, bool anyFinite);

// The PDF Decode array of the colour image (empty when the default fits): min-is-white, and
// samples widened to a depth PDF knows (3 bits stored in 4, 12 in 16) keep their values.
std::vector<double> ColourDecode(const ImageInfo& info, const ImagePlan& plan);
std::vector<double> AlphaDecode(const ImageInfo& info, const ImagePlan& plan);

// Bits of the samples as the page sees them after decoding and any reduced form.
int InputBits(const ImageInfo& info, const ImagePlan& plan);

}  // namespace csl
