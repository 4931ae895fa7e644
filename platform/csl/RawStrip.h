// Compressed strips copied as they stand, read straight from the file in bounded pieces.
#pragma once

#include "platform/csl/ByteSink.h"
#include "platform/csl/ImageInfo.h"
#include "platform/csl/TiffInput.h"

namespace csl {

// The image's single strip, its bits reversed when the file stores them least significant first.
void CopyRawStrip(TiffInput& input, const ImageInfo& info, ByteSink& sink);
// The image's single JPEG strip as a complete JPEG stream: the tables of the JPEGTables tag put
// in front of the strip's frame.
void CopyJpegStrip(TiffInput& input, const ImageInfo& info, ByteSink& sink);
// Reads the frame header of the JPEG strip: true when it is a baseline or progressive frame of
// the image's size with the given number of components.
bool JpegStripMatches(TiffInput& input, const ImageInfo& info, int components);

}  // namespace csl
