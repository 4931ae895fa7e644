// TIFF output: each image becomes one more directory, its compressed strips or tiles copied as
// they stand with the tags that give them their meaning.
#pragma once

#include "platform/csl/ImageInfo.h"
#include "platform/csl/OutputFile.h"
#include "platform/csl/TiffInput.h"

namespace csl {

// givenPpiX/Y: the resolution recorded when the image has none (0, 0: none given).
void AppendTiffImage(OutputFile& file, TiffInput& input, const ImageInfo& info, uint32_t givenPpiX, uint32_t givenPpiY);

}  // namespace csl
