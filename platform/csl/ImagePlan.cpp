/*
 * Turns one image's ImageInfo into an ImagePlan by a fixed order of choices inside PlanImage:
 * sample form first, then colour space (where a deep palette may become RGB), then sample-count
 * and YCbCr checks, output depth, alpha, and last the route, which can still drop alpha or force
 * 8-bit RGB. LogL and LogLuv images take their own short path. For Float images that left
 * measureRange set, ChooseFloatRange clears it and settles the range from measured values.
 * ColourDecode and AlphaDecode compare InputBits with outputBits to build Decode arrays.
 */
#include "platform/csl/ImagePlan.h"

#include "platform/csl/Translation.h"

#include <algorithm>
#include <tiffio.h>

namespace csl {

namespace {

// The smallest depth PDF holds that fits bits: 3 gives 4, 12 gives 16. It returns 0 above 16,
// which PlanImage never asks for, since every form caps sampleBits at 16.
int WidenedBits(int bits)
{
    for (int candidate : {1, 2, 4, 8, 16})
        if (bits <= candidate) return candidate;
    return 0;
}

// libtiff's own rule: a colour map whose entries all fit in 8 bits was written as 8-bit values.
std::vector<uint8_t> PaletteBytes(const std::vector<uint16_t>& map)
{
    // One entry of 256 or more makes every entry wide, so each keeps only its top 8 bits: 0xFFFF
    // becomes 0xFF.
    bool eightBit = true;
    for (uint16_t entry : map)
        if (entry >= 256) eightBit = false;
    // The TIFF map holds all reds, then all greens, then all blues; the loop below interleaves
    // them into RGB triples, so entry i's green is map[entries + i]. A map size that is not a
    // multiple of three loses its last one or two values.
    size_t entries = map.size() / 3;
    std::vector<uint8_t> palette(entries * 3);
    for (size_t i = 0; i < entries; ++i)
        for (size_t c = 0; c < 3; ++c) {
            uint16_t value = map[c * entries + i];
            palette[i * 3 + c] = uint8_t(eightBit ? value : value >> 8);
        }
    return palette;
}

// True for a strip image held in one strip whose pixels are not split into planes; chunkCount
// counts strips over all planes.
bool IsSingleStrip(const ImageInfo& info)
{
    return !info.tiled && info.chunkCount == 1 && (info.planar == PLANARCONFIG_CONTIG || info.samplesPerPixel == 1);
}

// The compressed data holds the page's samples as they are, one chunk of them.
bool CanCopyPredicted(const ImageInfo& info, const ImagePlan& plan)
{
    // Every sample must be colour, with no alpha to split off, and no widening may be needed, so
    // 3-bit samples that become 4-bit on the page are decoded instead.
    if (plan.alphaSample >= 0 || info.samplesPerPixel != plan.colourSamples) return false;
    if (info.bitsPerSample != plan.outputBits) return false;
    // PDF holds 16-bit samples big-endian, as only a big-endian TIFF stores them.
    if (info.bitsPerSample == 16 && !info.bigEndian) return false;
    // With no predictor the data is copied at any depth; with the horizontal predictor only from 8
    // bits up; any other predictor value means decoding.
    if (info.predictor == PREDICTOR_NONE) return true;
    return info.predictor == PREDICTOR_HORIZONTAL && info.bitsPerSample >= 8;
}

bool IsIndexDepth(int bits) { return bits == 1 || bits == 2 || bits == 4 || bits == 8; }

// Indexes of 1, 2, 4 or 8 bits stay indexes; deeper ones (16-bit palettes) become RGB, since a
// PDF colour table holds at most 256 entries.
bool ChoosePalette(const ImageInfo& info, ImagePlan& plan, std::string& refusal)
{
    // ChooseSampleForm leaves the form AsStored only for unsigned samples of at most 16 bits, so
    // the bits test repeats that rule.
    if (info.colorMap.empty() || plan.form != SampleForm::AsStored || info.bitsPerSample > 16) {
        refusal = Tr("palette image without a colour map of unsigned indexes up to 16 bits");
        return false;
    }
    // The decoded pixel carries one colour sample, the index, even when the page gets three;
    // PlanImage keeps this value for PaletteRgb.
    plan.storedColourSamples = 1;
    // Only 1, 2, 4 and 8 bits stay Indexed; any other depth up to 16, 3 bits included, goes on to
    // the RGB table below.
    if (IsIndexDepth(info.bitsPerSample)) {
        plan.colourSpace = ColourSpace::Indexed;
        plan.colourSamples = 1;
        plan.palette = PaletteBytes(info.colorMap);
        return true;
    }
    const std::vector<uint8_t> narrow = PaletteBytes(info.colorMap);
    // With every entry under 256 the table keeps the 8-bit values and sampleBits is 8; otherwise
    // it keeps the full 16-bit entries and sampleBits is 16, which PlanImage takes as outputBits
    // unchanged.
    const bool eightBit = std::all_of(info.colorMap.begin(), info.colorMap.end(), [](uint16_t v) { return v < 256; });
    const size_t entries = info.colorMap.size() / 3;
    plan.paletteRgb.resize(entries * 3);
    for (size_t i = 0; i < entries; ++i)
        for (size_t c = 0; c < 3; ++c)
            plan.paletteRgb[i * 3 + c] = eightBit ? narrow[i * 3 + c] : info.colorMap[c * entries + i];
    plan.form = SampleForm::PaletteRgb;
    plan.colourSpace = ColourSpace::Rgb;
    plan.colourSamples = 3;
    plan.sampleBits = eightBit ? 8 : 16;
    plan.reduction = Formatted(Tr("%d-bit palette turned into RGB"), info.bitsPerSample);
    return true;
}

bool ChooseColour(const ImageInfo& info, ImagePlan& plan, std::string& refusal)
{
    switch (info.photometric) {
    case PHOTOMETRIC_MINISWHITE:
        // Min-is-white is grey read inverted; the inversion reaches the page through the Decode
        // array from ColourDecode.
        plan.invert = true;
        [[fallthrough]];
    case PHOTOMETRIC_MINISBLACK:
        plan.colourSpace = ColourSpace::Gray;
        plan.colourSamples = 1;
        return true;
    case PHOTOMETRIC_RGB:
    // YCbCr is planned as RGB because libtiff converts it, through either the JPEG codec's
    // conversion or the RGBA reader that ChooseRoute picks.
    case PHOTOMETRIC_YCBCR:
        plan.colourSpace = ColourSpace::Rgb;
        plan.colourSamples = 3;
        return true;
    case PHOTOMETRIC_SEPARATED:
        // Any ink set other than CMYK, or fewer than four samples, is refused; samples beyond four
        // are left to ChooseAlpha.
        if (info.inkSet != INKSET_CMYK || info.samplesPerPixel < 4) {
            refusal = Tr("separated image whose inks are not CMYK");
            return false;
        }
        plan.colourSpace = ColourSpace::Cmyk;
        plan.colourSamples = 4;
        return true;
    case PHOTOMETRIC_PALETTE:
        return ChoosePalette(info, plan, refusal);
    default:
        refusal = Formatted(Tr("photometric interpretation %d has no page colour space"), info.photometric);
        return false;
    }
}

// An ExtraSamples tag may name more samples than the pixel has; an alpha that is not among the
// pixel's samples (nor among its planes) is left out rather than read from beyond them.
void ChooseAlpha(const ImageInfo& info, ImagePlan& plan)
{
    if (plan.form == SampleForm::LogLuv8) return;
    // Only the first alpha entry counts: the search returns at it whether or not it lies within
    // the pixel.
    for (size_t i = 0; i < info.extraSamples.size(); ++i) {
        uint16_t kind = info.extraSamples[i];
        if (kind == EXTRASAMPLE_ASSOCALPHA || kind == EXTRASAMPLE_UNASSALPHA) {
            // Extra samples follow the stored colour samples, so entry i is sample
            // storedColourSamples + i: for RGB with ExtraSamples {unspecified, unassociated
            // alpha}, alpha is sample 4 and needs at least five samples per pixel.
            if (plan.storedColourSamples + int(i) >= info.samplesPerPixel) return;
            plan.alphaSample = plan.storedColourSamples + int(i);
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
    // A single strip is carried whole whatever placeChunks says; only tiles are ever placed, so an
    // image of several strips is decoded.
    if (IsSingleStrip(info)) return whole;
    return placeChunks && info.tiled && IsSinglePlane(info) ? Route::PlaceChunks : Route::DecodeRows;
}

void ChooseRoute(const ImageInfo& info, ImagePlan& plan, bool placeChunks)
{
    if (plan.form != SampleForm::AsStored) return;
    // Old-style JPEG, and YCbCr not under JPEG compression, go through libtiff's RGBA reader,
    // which yields 8-bit RGB with no alpha, so the colour plan made earlier is overwritten here.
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
        // Only a single one-bit strip of one sample is copied as fax data; other fax images stay
        // on DecodeRows.
        if (IsSingleStrip(info) && info.bitsPerSample == 1 && info.samplesPerPixel == 1) plan.route = Route::CopyCcitt;
        break;
    case COMPRESSION_JPEG:
        // Carrying JPEG data needs 8-bit samples that are all colour, no alpha, no palette and one
        // plane; jpegFit, from SurveyJpegChunks, then chooses between one stream and placed
        // chunks.
        if (info.bitsPerSample == 8 && plan.alphaSample < 0 && info.samplesPerPixel == plan.colourSamples &&
            plan.colourSpace != ColourSpace::Indexed && IsSinglePlane(info)) {
            if (info.jpegFit == JpegFit::Whole) plan.route = Route::CopyJpeg;
            else if (info.jpegFit == JpegFit::PerChunk && placeChunks) plan.route = Route::PlaceChunks;
        }
        // The route defaults to DecodeRows, so any other route here means the JPEG data is carried
        // as it stands.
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
        // Deflate and LZW are copied only when CanCopyPredicted holds; CopyRoute then picks whole,
        // placed or decoded.
        if (CanCopyPredicted(info, plan)) plan.route = CopyRoute(info, placeChunks, Route::CopyFlate);
        break;
    case COMPRESSION_LZW:
        if (CanCopyPredicted(info, plan) && !info.lzwOldStyle) plan.route = CopyRoute(info, placeChunks, Route::CopyLzw);
        break;
    default:
        break;
    }
}

// Integers and floating point by the rule of kyvcsl.h; the colour space comes afterwards.
bool ChooseSampleForm(const ImageInfo& info, ImagePlan& plan, std::string& refusal)
{
    const int bits = info.bitsPerSample;
    switch (info.sampleFormat) {
    case SAMPLEFORMAT_UINT:
    case SAMPLEFORMAT_VOID:
        // Unsigned depths outside 1 to 64 leave the switch and reach the refusal after it.
        if (bits < 1 || bits > 64) break;
        plan.sampleBits = std::min(bits, 16);
        // Deeper samples keep their top 16 bits, so 32-bit samples become 16-bit and the reduction
        // is reported.
        if (bits > 16) {
            plan.form = SampleForm::TopBits;
            plan.reduction = Formatted(Tr("%d-bit samples reduced to 16 bits"), bits);
        }
        return true;
    case SAMPLEFORMAT_INT:
        // Signed samples need at least 2 bits; every depth is shifted, so even 8-bit signed data
        // is a reduced form.
        if (bits < 2 || bits > 64) break;
        plan.form = SampleForm::Shifted;
        plan.sampleBits = std::min(bits, 16);
        plan.reduction = Formatted(bits > 16 ? Tr("signed %d-bit samples shifted to unsigned and reduced to 16 bits")
                                               : Tr("signed %d-bit samples shifted to unsigned"),
                                    bits);
        return true;
    case SAMPLEFORMAT_IEEEFP:
        if (bits != 16 && bits != 24 && bits != 32 && bits != 64) break;
        plan.form = SampleForm::Float;
        plan.sampleBits = 16;
        plan.reduction = Formatted(bits == 16 ? Tr("%d-bit floating-point samples turned into 16-bit integers")
                                               : Tr("%d-bit floating-point samples reduced to 16 bits"),
                                    bits);
        // The file's SMinSampleValue and SMaxSampleValue are used as they stand; without them
        // measureRange leaves the range to the samples, settled later by ChooseFloatRange.
        if (info.hasSampleRange) {
            plan.floatLow = info.sampleMin;
            plan.floatHigh = info.sampleMax;
        } else {
            plan.measureRange = true;
        }
        return true;
    case SAMPLEFORMAT_COMPLEXINT:
    case SAMPLEFORMAT_COMPLEXIEEEFP:
        refusal = Formatted(Tr("%d-bit complex samples have no page form"), bits);
        return false;
    default:
        refusal = Formatted(Tr("samples of format %d have no page form"), info.sampleFormat);
        return false;
    }
    // Reached only through a break above, that is a known format whose depth is out of range; the
    // message names the format.
    refusal = Formatted(info.sampleFormat == SAMPLEFORMAT_IEEEFP ? Tr("%d-bit floating-point samples have no page form")
                        : info.sampleFormat == SAMPLEFORMAT_INT  ? Tr("%d-bit signed samples have no page form")
                                                                 : Tr("%d-bit samples have no page form"),
                        bits);
    return false;
}

// libtiff decodes SGILog data to 8-bit grey (LogL) or RGB (LogLuv); nothing else reads LogLuv.
bool PlanLogLuv(const ImageInfo& info, ImagePlan& plan, std::string& refusal)
{
    if (info.compression != COMPRESSION_SGILOG && info.compression != COMPRESSION_SGILOG24) {
        refusal = Tr("LogLuv image without SGILog compression has no page form");
        return false;
    }
    // LogL gives grey with one sample, LogLuv RGB with three, both at 8 bits; PlanImage returns
    // straight after this, so no alpha is chosen and the default DecodeRows route stays.
    const bool grey = info.photometric == PHOTOMETRIC_LOGL;
    plan.form = SampleForm::LogLuv8;
    plan.colourSpace = grey ? ColourSpace::Gray : ColourSpace::Rgb;
    plan.colourSamples = plan.storedColourSamples = grey ? 1 : 3;
    plan.sampleBits = plan.outputBits = 8;
    // Set here because the early return skips the predictor rule at the end of PlanImage.
    plan.pngPredictor = true;
    plan.reduction = grey ? Tr("LogL samples reduced to 8-bit grey") : Tr("LogLuv samples reduced to 8-bit RGB");
    return true;
}

std::vector<double> WidenedDecode(int inputBits, int outputBits, bool invert, int components)
{
    // The Decode pair per component is [0, span] with span = (2^out - 1) / (2^in - 1). For 3 bits
    // held in 4, span = 15/7, so stored 7 reads as 7 * (15/7) / 15 = 1, full intensity. Inverted,
    // [1, 1 - span] maps 7 to 0. Same depth and no inversion need no array.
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
    // Every field starts from its default, so nothing from an earlier image's plan carries over.
    plan = ImagePlan{};
    if (info.photometric == PHOTOMETRIC_LOGL || info.photometric == PHOTOMETRIC_LOGLUV) return PlanLogLuv(info, plan, refusal);
    if (!ChooseSampleForm(info, plan, refusal) || !ChooseColour(info, plan, refusal)) return false;
    // Except for PaletteRgb, where ChoosePalette set one stored sample for three page samples, the
    // decoded pixel holds as many colour samples as the page.
    if (plan.form != SampleForm::PaletteRgb) plan.storedColourSamples = plan.colourSamples;
    if (info.samplesPerPixel < plan.storedColourSamples) {
        refusal = Tr("fewer samples than the colour space needs");
        return false;
    }
    // Only AsStored and Shifted can have depths PDF lacks; the other forms already chose 8 or 16
    // bits. 12-bit unsigned samples give outputBits 16.
    if (plan.form == SampleForm::AsStored || plan.form == SampleForm::Shifted) plan.outputBits = WidenedBits(plan.sampleBits);
    else plan.outputBits = plan.sampleBits;
    // YCbCr must be 8-bit unsigned samples kept as stored; ChooseColour has already planned it as
    // RGB.
    if (info.photometric == PHOTOMETRIC_YCBCR && (info.bitsPerSample != 8 || plan.form != SampleForm::AsStored)) {
        refusal = Formatted(Tr("YCbCr image of %d-bit samples"), info.bitsPerSample);
        return false;
    }
    // libtiff converts YCbCr to RGB only for pixels whose samples lie together.
    if (info.photometric == PHOTOMETRIC_YCBCR && info.planar == PLANARCONFIG_SEPARATE && info.samplesPerPixel > 1) {
        refusal = Tr("YCbCr image in separate planes");
        return false;
    }
    // Alpha is chosen before the route, since ChooseRoute reads alphaSample to decide on copying
    // and may clear it again.
    ChooseAlpha(info, plan);
    ChooseRoute(info, plan, placeChunks);
    const bool decoded = plan.route == Route::DecodeRows || plan.route == Route::DecodeRgba;
    // Only decoded data, which is compressed again with Flate, gets the PNG predictor, and only
    // from 8 bits up and not for palette indexes.
    plan.pngPredictor = decoded && plan.outputBits >= 8 && plan.colourSpace != ColourSpace::Indexed;
    return true;
}

void ChooseFloatRange(ImagePlan& plan, double lowest, double highest, bool anyFinite)
{
    plan.measureRange = false;
    // Samples wholly in 0..1, or no finite sample at all, map from 0..1; otherwise the measured
    // extremes are used, so samples from -0.5 to 2 map from -0.5 to 2.
    if (!anyFinite || (lowest >= 0 && highest <= 1)) {
        plan.floatLow = 0;
        plan.floatHigh = 1;
    } else {
        plan.floatLow = lowest;
        plan.floatHigh = highest;
    }
}

int InputBits(const ImageInfo& info, const ImagePlan& plan)
{
    // The RGBA reader and libtiff's JPEG-to-RGB conversion both hand out 8-bit samples.
    if (plan.route == Route::DecodeRgba || plan.jpegAsRgb) return 8;
    // AsStored samples arrive at the file's depth, such as 3 before widening to 4; reduced forms
    // arrive at sampleBits.
    return plan.form == SampleForm::AsStored ? info.bitsPerSample : plan.sampleBits;
}

std::vector<double> ColourDecode(const ImageInfo& info, const ImagePlan& plan)
{
    // Indexed output keeps the stored 1, 2, 4 or 8 bits and is never inverted, so the default
    // Decode fits.
    if (plan.colourSpace == ColourSpace::Indexed) return {};
    return WidenedDecode(InputBits(info, plan), plan.outputBits, plan.invert, plan.colourSamples);
}

std::vector<double> AlphaDecode(const ImageInfo& info, const ImagePlan& plan)
{
    // Alpha is never inverted; only a widened depth gives it a Decode array.
    return WidenedDecode(InputBits(info, plan), plan.outputBits, false, 1);
}

}  // namespace csl
