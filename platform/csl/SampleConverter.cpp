/*
 * Converts each decoded row for one output plane: colour, alpha, or colour composed over white.
 * The constructor picks which samples to emit, checks that the row holds them, and decides whether
 * a row can be copied unchanged. Convert otherwise reads each sample through Value, which uses
 * RawSample and scales by the plan's form, or looks it up in the palette. It then optionally
 * composes the sample over white with OverWhite and packs it with PutSample.
 */
#include "platform/csl/SampleConverter.h"

#include "platform/csl/CslError.h"
#include "platform/csl/SampleValues.h"
#include "platform/csl/Translation.h"

#include <algorithm>
#include <cstring>

namespace csl {

namespace {

// Below 8 bits the value is ORed into place, so the row has to be zeroed first. With 2 bits and
// index 5, bit 10 lands in byte 1 at shift 8 - 2 - 2 = 4.
void PutSample(uint8_t* out, size_t index, int bits, uint32_t value)
{
    if (bits == 8) {
        out[index] = uint8_t(value);
    } else if (bits == 16) {
        out[index * 2] = uint8_t(value >> 8);
        out[index * 2 + 1] = uint8_t(value);
    } else {
        const size_t bit = index * size_t(bits);
        const int shift = 8 - bits - int(bit % 8);
        out[bit / 8] = uint8_t(out[bit / 8] | (value << shift));
    }
}

}  // namespace

SampleConverter::SampleConverter(const RowLayout& layout, const ImagePlan& plan, Plane plane)
    : layout_(layout),
      plan_(plan),
      outputBits_(plan.outputBits),
      alphaSample_(plan.alphaSample),
      alphaAssociated_(plan.alphaAssociated),
      whiteIsZero_(plan.colourSpace == ColourSpace::Cmyk || plan.invert),
      composite_(plane == Plane::OverWhite && plan.alphaSample >= 0 && plan.colourSpace != ColourSpace::Indexed),
      paletteLookup_(plane != Plane::Alpha && plan.form == SampleForm::PaletteRgb)
{
    // The alpha plane emits one sample, the alpha sample; colour starts at sample 0.
    firstSample_ = plane == Plane::Alpha ? plan.alphaSample : 0;
    components_ = plane == Plane::Alpha ? 1 : plan.colourSamples;
    const int storedSamples = plane == Plane::Alpha ? 1 : plan.storedColourSamples;
    const int totalSamples = layout.planes * layout.samplesPerPlane;
    // Composition also needs the alpha sample: RGB with alpha at sample 3 needs max(0 + 3, 3 + 1)
    // = 4 samples.
    const int needed = std::max(firstSample_ + storedSamples, composite_ ? alphaSample_ + 1 : 0);
    if (firstSample_ < 0 || needed > totalSamples)
        Fail(ErrorCode::Unsupported, Tr("the pixel holds fewer samples than its colours and alpha need"));
    outputRowBytes_ = (size_t(layout.width) * components_ * outputBits_ + 7) / 8;
    const bool asStored = plan.form == SampleForm::AsStored || plan.form == SampleForm::LogLuv8;
    // A row is copied only when it holds exactly the samples emitted, in one plane, at the output
    // depth, with no conversion.
    copyRow_ = asStored && layout.planes == 1 && totalSamples == storedSamples && firstSample_ == 0 &&
               layout.bits == outputBits_;
}

uint32_t SampleConverter::Value(const uint8_t* const* planes, uint32_t x, int sample, bool alpha) const
{
    const uint64_t raw = RawSample(planes, layout_, x, sample);
    const int bits = layout_.bits;
    switch (plan_.form) {
    case SampleForm::Shifted: {
        // Flipping the top bit turns signed samples into unsigned ones: an 8-bit -128 (0x80)
        // becomes 0 and 0 becomes 128; wider samples keep their top 16 bits.
        const uint64_t shifted = raw ^ (uint64_t(1) << (bits - 1));
        return uint32_t(bits > 16 ? shifted >> (bits - 16) : shifted);
    }
    case SampleForm::TopBits:
        return uint32_t(raw >> (bits - 16));
    case SampleForm::Float:
        // Alpha is a coverage from 0 to 1, whatever range the colours span.
        return alpha ? FloatTo16(FloatSample(raw, bits), 0, 1)
                     : FloatTo16(FloatSample(raw, bits), plan_.floatLow, plan_.floatHigh);
    default:
        return uint32_t(raw);
    }
}

uint32_t SampleConverter::OverWhite(uint32_t value, uint32_t alpha) const
{
    const uint64_t max = (uint64_t(1) << plan_.sampleBits) - 1;
    // Where zero is white, composing over white multiplies by alpha, and associated samples
    // already carry that product.
    if (whiteIsZero_) return alphaAssociated_ ? value : uint32_t((uint64_t(value) * alpha + max / 2) / max);
    // Associated colour gets white's share, max - alpha, added and capped at max.
    if (alphaAssociated_) return uint32_t(std::min<uint64_t>(max, value + (max - alpha)));
    // With 8 bits, value 0 and alpha 128: (0 + 255 * 127 + 127) / 255 = 127.
    return uint32_t((uint64_t(value) * alpha + max * (max - alpha) + max / 2) / max);
}

void SampleConverter::Convert(const uint8_t* const* planes, uint8_t* out) const
{
    if (copyRow_) {
        if (outputBits_ != 16) {
            std::memcpy(out, planes[0], outputRowBytes_);
            return;
        }
        const uint8_t* in = planes[0];
        // Decoded 16-bit samples are in host order; each is read through memcpy and written
        // big-endian.
        for (size_t i = 0; i + 1 < outputRowBytes_; i += 2) {
            uint16_t value;
            std::memcpy(&value, in + i, 2);
            out[i] = uint8_t(value >> 8);
            out[i + 1] = uint8_t(value);
        }
        return;
    }
    // PutSample ORs sub-byte samples in, so the row starts at zero.
    if (outputBits_ < 8) std::memset(out, 0, outputRowBytes_);
    const size_t paletteValues = plan_.paletteRgb.size();
    size_t index = 0;
    for (uint32_t x = 0; x < layout_.width; ++x) {
        // Alpha is read once per pixel and shared by its components.
        const uint32_t alpha = composite_ ? Value(planes, x, alphaSample_, true) : 0;
        if (paletteLookup_) {
            // Each palette entry holds three values; an index past the table yields 0.
            const size_t entry = size_t(RawSample(planes, layout_, x, 0)) * 3;
            for (int c = 0; c < 3; ++c) {
                const uint32_t value = entry + size_t(c) < paletteValues ? plan_.paletteRgb[entry + size_t(c)] : 0;
                PutSample(out, index++, outputBits_, composite_ ? OverWhite(value, alpha) : value);
            }
            continue;
        }
        for (int c = 0; c < components_; ++c) {
            const uint32_t value = Value(planes, x, firstSample_ + c, firstSample_ + c == alphaSample_);
            PutSample(out, index++, outputBits_, composite_ ? OverWhite(value, alpha) : value);
        }
    }
}

}  // namespace csl
