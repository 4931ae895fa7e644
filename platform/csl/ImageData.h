// The bytes of a page image and how a reader decodes them: the filter with its parameters, the
// colour space and the Decode array, in the syntax that PDF and PostScript share.
#pragma once

#include "platform/csl/ByteSink.h"
#include "platform/csl/ImagePlan.h"
#include "platform/csl/RawStrip.h"
#include "platform/csl/SampleConverter.h"
#include "platform/csl/TiffInput.h"

#include <string>

namespace csl {

struct StreamFilter {
    std::string name;    // "/FlateDecode"...
    std::string params;  // "<< ... >>", or empty
};

StreamFilter FilterFor(const ImageInfo& info, const ImagePlan& plan, Plane plane);
// The filter of one strip or tile placed as an image of its own (Route::PlaceChunks).
StreamFilter ChunkFilter(const ImageInfo& info, const ImagePlan& plan, const ChunkBox& box);
std::string ColourSpaceText(const ImagePlan& plan);
// "[1 0]" and the like, or empty when the default applies.
std::string DecodeText(const std::vector<double>& decode);

// Reads a floating-point image once for the range of its colour samples, where the plan needs it,
// and sets the plan's range by the rule of ChooseFloatRange.
void MeasureFloatRange(TiffInput& input, const ImageInfo& info, ImagePlan& plan);

// Writes the image's colour (or alpha) data, encoded as FilterFor says. Throws CslError when the
// input fails while it is read.
void WriteImageData(TiffInput& input, const ImageInfo& info, const ImagePlan& plan, Plane plane, ByteSink& sink);
// Writes strip or tile index as it stands, encoded as ChunkFilter says.
void WriteChunkData(TiffInput& input, const ImageInfo& info, const RawFile& file, uint32_t index, ByteSink& sink);

}  // namespace csl
