// Where one image lands on its page: the placement record handed to kyvcsl, computed from the
// page layout and the image's own pixel size and resolution.
#pragma once

#include <cstdint>

#include "platform/csl/kyvcsl.h"
#include "tiff/PageLayout.h"

struct PointSize {
    double width;
    double height;
};

// The image's size in points as its size mode makes it before any page is known: the custom
// size, the size at the forced resolution, else its natural size. A resolution of 0 counts as 72.
PointSize ImageSizeBeforePage(const PageLayout& layout, uint32_t pixelWidth, uint32_t pixelHeight,
                              uint32_t xResolution, uint32_t yResolution);

// A resolution of 0 means the file gives none; 72 pixels per inch is then used on that axis.
// The factors of the result run along the page's axes, after the turn, as kyvcsl applies them.
CslPdfOptions ComputePdfOptions(const PageLayout& layout, uint32_t pixelWidth, uint32_t pixelHeight,
                                uint32_t xResolution, uint32_t yResolution, bool landscape);
