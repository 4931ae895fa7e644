#include "platform/csl/SampleConverter.h"

#include "platform/csl/CslError.h"

#include <algorithm>
#include <cstring>

namespace csl {

namespace {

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
      outputBits_(plan.outputBits),
      alphaSample_(plan.alphaSample),
      alphaAssociated_(plan.alphaAssociated),
      whiteIsZero_(plan.colourSpace == ColourSpace::Cmyk || plan.invert),
      composite_(plane == Plane::OverWhite && plan.alphaSample >= 0 && plan.colourSpace != ColourSpace::Indexed)
{
    firstSample_ = plane == Plane::Alpha ? plan.alphaSample : 0;
    components_ = plane == Plane::Alpha ? 1 : plan.colourSamples;
    const int totalSamples = layout.planes * layout.samplesPerPlane;
    const int needed = std::max(firstSample_ + components_, composite_ ? alphaSample_ + 1 : 0);
    if (firstSample_ < 0 || needed > totalSamples)
        Fail(ErrorCode::Unsupported, "the pixel holds fewer samples than its colours and alpha need");
    inputRowBytes_ = (size_t(layout.width) * layout.samplesPerPlane * layout.bits + 7) / 8;
    outputRowBytes_ = (size_t(layout.width) * components_ * outputBits_ + 7) / 8;
    copyRow_ = layout.planes == 1 && totalSamples == components_ && firstSample_ == 0 && layout.bits == outputBits_;
}

uint32_t SampleConverter::Sample(const uint8_t* const* planes, uint32_t x, int sample) const
{
    const bool separate = layout_.planes > 1;
    const uint8_t* row = planes[separate ? sample : 0];
    const size_t index = separate ? x : size_t(x) * layout_.samplesPerPlane + sample;
    const int bits = layout_.bits;
    if (bits == 8) return row[index];
    if (bits == 16) {
        uint16_t value;
        std::memcpy(&value, row + index * 2, 2);
        return value;
    }
    // Packed samples, most significant bit first, possibly across a byte boundary (12 bits).
    const size_t bit = index * size_t(bits);
    uint32_t value = 0;
    for (int i = 0; i < bits; ++i) {
        const size_t at = bit + size_t(i);
        value = (value << 1) | ((row[at / 8] >> (7 - at % 8)) & 1u);
    }
    return value;
}

uint32_t SampleConverter::OverWhite(uint32_t value, uint32_t alpha) const
{
    const uint64_t max = (uint64_t(1) << layout_.bits) - 1;
    if (whiteIsZero_) return alphaAssociated_ ? value : uint32_t((uint64_t(value) * alpha + max / 2) / max);
    if (alphaAssociated_) return uint32_t(std::min<uint64_t>(max, value + (max - alpha)));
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
        for (size_t i = 0; i + 1 < outputRowBytes_; i += 2) {
            uint16_t value;
            std::memcpy(&value, in + i, 2);
            out[i] = uint8_t(value >> 8);
            out[i + 1] = uint8_t(value);
        }
        return;
    }
    if (outputBits_ < 8) std::memset(out, 0, outputRowBytes_);
    size_t index = 0;
    for (uint32_t x = 0; x < layout_.width; ++x) {
        const uint32_t alpha = composite_ ? Sample(planes, x, alphaSample_) : 0;
        for (int c = 0; c < components_; ++c) {
            const uint32_t value = Sample(planes, x, firstSample_ + c);
            PutSample(out, index++, outputBits_, composite_ ? OverWhite(value, alpha) : value);
        }
    }
}

}  // namespace csl
