// Where an image lands on its page: a pure function of the placement record and the image's size.
#pragma once

#include "platform/csl/kyvcsl.h"

#include <cstdint>

namespace csl {

struct PageGeometry {
    double pageWidth = 0;  // points
    double pageHeight = 0;
    // The matrix that maps the image's unit square onto the page (PDF "cm" order a b c d e f).
    double matrix[6] = {1, 0, 0, 1, 0, 0};
};

// Natural size of an image on one axis: pixels / ppi * 72, with 72 ppi when the axis has none.
double NaturalSize(uint32_t pixels, uint32_t ppi);

// Throws CslError(BadArgument) for a page or factor that is not a positive finite number, or a
// rotation other than 0 and 90.
PageGeometry PlaceImage(const CslPdfOptions& options, double naturalWidth, double naturalHeight);

// Puts the turn or mirror of a TIFF orientation (1 to 8) in front of the geometry's matrix, so
// that the stored samples, drawn as they are, show the image as it is meant to be seen; the
// geometry must have been placed with the shown size (width and height exchanged for 5 to 8).
void OrientImage(PageGeometry& geometry, uint16_t orientation);

// The record used when the filter gives none: a page of the image's natural size.
CslPdfOptions NaturalPageOptions(double naturalWidth, double naturalHeight);

}  // namespace csl
