// Turns a decoded TIFF row into a page image row: the colour samples (or the alpha sample) at the
// page's depth, 16-bit samples big-endian, extra samples left out, reduced forms applied.
#pragma once

#include "platform/csl/ImagePlan.h"
#include "platform/csl/RowReader.h"

#include <cstddef>

namespace csl {

// Colour, alpha, or colour composed over a white page (for PostScript, which has no soft masks).
enum class Plane { Colour, Alpha, OverWhite };

class SampleConverter {
public:
    SampleConverter(const RowLayout& layout, const ImagePlan& plan, Plane plane);
    size_t OutputRowBytes() const { return outputRowBytes_; }
    void Convert(const uint8_t* const* planes, uint8_t* out) const;

private:
    // The page value (at the plan's sample bits) of one stored sample.
    uint32_t Value(const uint8_t* const* planes, uint32_t x, int sample, bool alpha) const;
    uint32_t OverWhite(uint32_t value, uint32_t alpha) const;

    RowLayout layout_;
    const ImagePlan& plan_;
    int outputBits_;
    int alphaSample_;
    bool alphaAssociated_;
    bool whiteIsZero_;
    bool composite_;
    bool paletteLookup_;
    int firstSample_;
    int components_;
    size_t outputRowBytes_;
    bool copyRow_;
};

}  // namespace csl
