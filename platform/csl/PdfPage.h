// One image as one PDF page: the image XObject (with its soft mask), the content stream that
// places it, and the page object.
#pragma once

#include "platform/csl/ImageData.h"
#include "platform/csl/PdfDocument.h"
#include "platform/csl/Placement.h"

namespace csl {

// Writes the image and its page; returns the page object.
int WritePdfPage(PdfDocument& document, TiffInput& input, const ImageInfo& info, const ImagePlan& plan,
                  const PageGeometry& geometry);

// The content stream text that draws image /Im0 with the geometry's matrix.
std::string PlacementContent(const PageGeometry& geometry);

}  // namespace csl
