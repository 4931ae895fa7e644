// JPEG strips and tiles carried without decoding: which way they can go, and the strips of an
// image written as one JPEG stream.
#pragma once

#include "platform/csl/ByteSink.h"
#include "platform/csl/ImageInfo.h"
#include "platform/csl/TiffInput.h"

namespace csl {

// Reads the header of every strip or tile. Whole when there is one strip of the image's frame, or
// when the strips share one baseline frame and its tables and each ends on a whole row of MCUs,
// so that restart markers can join them; PerChunk when each strip or tile is a frame of its own
// size; None otherwise (the image is decoded).
JpegFit SurveyJpegChunks(TiffInput& input, const ImageInfo& info);

// The image as one JPEG stream (for JpegFit::Whole): the first strip's header with the image's
// height and a restart interval of one strip, then each strip's entropy-coded data as it stands,
// restart markers between them.
void WriteWholeJpeg(TiffInput& input, const ImageInfo& info, ByteSink& sink);

}  // namespace csl
