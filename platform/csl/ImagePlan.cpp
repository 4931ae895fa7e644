#include "platform/csl/ImagePlan.h"

#include <tiffio.h>

namespace csl {

namespace {

int WidenedBits(int bits)
{
    for (int candidate : {1, 2, 4, 8, 16})
        if (bits <= candidate) return candidate;
    return 0;
}

// libtiff's own rule: a colour map whose entries all fit in 8 bits was written as 8-bit values.
std::vector<uint8_t> PaletteBytes(const std::vector<uint16_t>& map)
{
    bool eightBit = true;
    for (uint16_t entry : map)
        if (entry >= 256) eightBit = false;
    size_t entries = map.size() / 3;
    std::vector<uint8_t> palette(entries * 3);
    for (size_t i = 0; i < entries; ++i)
        for (size_t c = 0; c < 3; ++c) {
            uint16_t value = map[c * entries + i];
            palette[i * 3 + c] = uint8_t(eightBit ? value : value >> 8);
        }
    return palette;
}

bool IsSingleStrip(const ImageInfo& info)
{
    return !info.tiled && info.chunkCount == 1 && (info.planar == PLANARCONFIG_CONTIG || info.samplesPerPixel == 1);
}

// The compressed data holds the page's samples as they are, one chunk of them.
bool CanCopyPredicted(const ImageInfo& info, const ImagePlan& plan)
{
    if (plan.alphaSample >= 0 || info.samplesPerPixel != plan.colourSamples) return false;
    if (info.bitsPerSample != plan.outputBits) return false;
    // PDF holds 16-bit samples big-endian, as only a big-endian TIFF stores them.
    if (info.bitsPerSample == 16 && !info.bigEndian) return false;
    if (info.predictor == PREDICTOR_NONE) return true;
    return info.predictor == PREDICTOR_HORIZONTAL && info.bitsPerSample >= 8;
}

bool ChooseColour(const ImageInfo& info, ImagePlan& plan, std::string& refusal)
{
    switch (info.photometric) {
    case PHOTOMETRIC_MINISWHITE:
        plan.invert = true;
        [[fallthrough]];
    case PHOTOMETRIC_MINISBLACK:
        plan.colourSpace = ColourSpace::Gray;
        plan.colourSamples = 1;
        return true;
    case PHOTOMETRIC_RGB:
    case PHOTOMETRIC_YCBCR:
        plan.colourSpace = ColourSpace::Rgb;
        plan.colourSamples = 3;
        return true;
    case PHOTOMETRIC_SEPARATED:
        if (info.inkSet != INKSET_CMYK || info.samplesPerPixel < 4) {
            refusal = "separated image whose inks are not CMYK";
            return false;
        }
        plan.colourSpace = ColourSpace::Cmyk;
        plan.colourSamples = 4;
        return true;
    case PHOTOMETRIC_PALETTE:
        if (info.bitsPerSample > 8 || info.colorMap.empty()) {
            refusal = "palette image without an 8-bit-or-less colour map";
            return false;
        }
        plan.colourSpace = ColourSpace::Indexed;
        plan.colourSamples = 1;
        plan.palette = PaletteBytes(info.colorMap);
        return true;
    case PHOTOMETRIC_LOGL:
    case PHOTOMETRIC_LOGLUV:
        refusal = "LogL/LogLuv high dynamic range image";
        return false;
    default:
        refusal = "photometric interpretation " + std::to_string(info.photometric) + " has no page colour space";
        return false;
    }
}

// An ExtraSamples tag may name more samples than the pixel has; an alpha that is not among the
// pixel's samples (nor among its planes) is left out rather than read from beyond them.
void ChooseAlpha(const ImageInfo& info, ImagePlan& plan)
{
    for (size_t i = 0; i < info.extraSamples.size(); ++i) {
        uint16_t kind = info.extraSamples[i];
        if (kind == EXTRASAMPLE_ASSOCALPHA || kind == EXTRASAMPLE_UNASSALPHA) {
            if (plan.colourSamples + int(i) >= info.samplesPerPixel) return;
            plan.alphaSample = plan.colourSamples + int(i);
            plan.alphaAssociated = kind == EXTRASAMPLE_ASSOCALPHA;
            return;
        }
    }
}

bool IsSinglePlane(const ImageInfo& info) { return info.planar == PLANARCONFIG_CONTIG || info.samplesPerPixel == 1; }

// Compressed strips or tiles carried as they stand: the whole image as one stream, or tiles
// placed side by side when the output can place them.
Route CopyRoute(const ImageInfo& info, bool placeChunks, Route whole)
{
    if (IsSingleStrip(info)) return whole;
    return placeChunks && info.tiled && IsSinglePlane(info) ? Route::PlaceChunks : Route::DecodeRows;
}

void ChooseRoute(const ImageInfo& info, ImagePlan& plan, bool placeChunks)
{
    if ((info.photometric == PHOTOMETRIC_YCBCR && info.compression != COMPRESSION_JPEG) ||
        info.compression == COMPRESSION_OJPEG) {
        plan.route = Route::DecodeRgba;
        plan.colourSpace = ColourSpace::Rgb;
        plan.colourSamples = 3;
        plan.outputBits = 8;
        plan.alphaSample = -1;
        return;
    }
    switch (info.compression) {
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
        if (IsSingleStrip(info) && info.bitsPerSample == 1 && info.samplesPerPixel == 1) plan.route = Route::CopyCcitt;
        break;
    case COMPRESSION_JPEG:
        if (info.bitsPerSample == 8 && plan.alphaSample < 0 && info.samplesPerPixel == plan.colourSamples &&
            plan.colourSpace != ColourSpace::Indexed && IsSinglePlane(info)) {
            if (info.jpegFit == JpegFit::Whole) plan.route = Route::CopyJpeg;
            else if (info.jpegFit == JpegFit::PerChunk && placeChunks) plan.route = Route::PlaceChunks;
        }
        if (plan.route != Route::DecodeRows) {
            plan.jpegRgbData = info.photometric == PHOTOMETRIC_RGB;
        } else if (info.photometric == PHOTOMETRIC_YCBCR) {
            // libtiff's conversion to RGB hands out three samples a pixel, and no alpha.
            plan.jpegAsRgb = true;
            plan.alphaSample = -1;
        }
        break;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
        if (CanCopyPredicted(info, plan)) plan.route = CopyRoute(info, placeChunks, Route::CopyFlate);
        break;
    case COMPRESSION_LZW:
        if (CanCopyPredicted(info, plan) && !info.lzwOldStyle) plan.route = CopyRoute(info, placeChunks, Route::CopyLzw);
        break;
    default:
        break;
    }
}

std::vector<double> WidenedDecode(int inputBits, int outputBits, bool invert, int components)
{
    if (inputBits == outputBits && !invert) return {};
    double span = double((1u << outputBits) - 1) / double((1u << inputBits) - 1);
    std::vector<double> decode;
    for (int i = 0; i < components; ++i) {
        decode.push_back(invert ? 1.0 : 0.0);
        decode.push_back(invert ? 1.0 - span : span);
    }
    return decode;
}

}  // namespace

bool PlanImage(const ImageInfo& info, ImagePlan& plan, std::string& refusal, bool placeChunks)
{
    plan = ImagePlan{};
    if (info.sampleFormat == SAMPLEFORMAT_IEEEFP) {
        refusal = "floating-point samples";
        return false;
    }
    if (info.sampleFormat != SAMPLEFORMAT_UINT && info.sampleFormat != SAMPLEFORMAT_VOID) {
        refusal = "signed or complex samples";
        return false;
    }
    if (info.bitsPerSample < 1 || info.bitsPerSample > 16) {
        refusal = std::to_string(info.bitsPerSample) + "-bit samples";
        return false;
    }
    if (!ChooseColour(info, plan, refusal)) return false;
    if (info.samplesPerPixel < plan.colourSamples) {
        refusal = "fewer samples than the colour space needs";
        return false;
    }
    if (plan.colourSpace == ColourSpace::Indexed && info.bitsPerSample != 1 && info.bitsPerSample != 2 &&
        info.bitsPerSample != 4 && info.bitsPerSample != 8) {
        refusal = "palette index of " + std::to_string(info.bitsPerSample) + " bits";
        return false;
    }
    plan.outputBits = WidenedBits(info.bitsPerSample);
    if (info.photometric == PHOTOMETRIC_YCBCR && info.bitsPerSample != 8) {
        refusal = "YCbCr image of " + std::to_string(info.bitsPerSample) + " bits";
        return false;
    }
    // libtiff converts YCbCr to RGB only for pixels whose samples lie together.
    if (info.photometric == PHOTOMETRIC_YCBCR && info.planar == PLANARCONFIG_SEPARATE && info.samplesPerPixel > 1) {
        refusal = "YCbCr image in separate planes";
        return false;
    }
    ChooseAlpha(info, plan);
    ChooseRoute(info, plan, placeChunks);
    const bool decoded = plan.route == Route::DecodeRows || plan.route == Route::DecodeRgba;
    plan.pngPredictor = decoded && plan.outputBits >= 8 && plan.colourSpace != ColourSpace::Indexed;
    return true;
}

int InputBits(const ImageInfo& info, const ImagePlan& plan)
{
    return plan.route == Route::DecodeRgba || plan.jpegAsRgb ? 8 : info.bitsPerSample;
}

std::vector<double> ColourDecode(const ImageInfo& info, const ImagePlan& plan)
{
    if (plan.colourSpace == ColourSpace::Indexed) return {};
    return WidenedDecode(InputBits(info, plan), plan.outputBits, plan.invert, plan.colourSamples);
}

std::vector<double> AlphaDecode(const ImageInfo& info, const ImagePlan& plan)
{
    return WidenedDecode(InputBits(info, plan), plan.outputBits, false, 1);
}

}  // namespace csl
