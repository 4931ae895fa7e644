// The page of one image when the page size comes from the images: the image's own size, or the
// smallest of the server's papers that holds it.
#pragma once

#include <cstdint>

#include "tiff/PageLayout.h"

// How far, in points, an image may exceed a paper and still count as held: servers list papers
// in whole points, and a scan of a paper is rarely exact to a fraction of one.
constexpr double kPaperTolerance = 1.0;

// The layout for placing this image: for a paper the layout as it is; otherwise a copy whose page
// and printable area are this image's page, lying the way the image lies (the page takes the
// image's orientation, so `landscape` does not turn it). Best fit with no paper that holds the
// image takes the largest paper and shrinks the image to it; with no papers at all it keeps the
// layout's own page.
PageLayout PageForImage(const PageLayout& layout, uint32_t pixelWidth, uint32_t pixelHeight,
                        uint32_t xResolution, uint32_t yResolution, bool landscape);
