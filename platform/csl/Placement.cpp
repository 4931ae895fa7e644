#include "platform/csl/Placement.h"

#include "platform/csl/CslError.h"

#include <algorithm>
#include <cmath>

namespace csl {

namespace {

bool IsPositive(double value) { return std::isfinite(value) && value > 0; }

}  // namespace

double NaturalSize(uint32_t pixels, uint32_t ppi) { return pixels / double(ppi ? ppi : 72) * 72.0; }

PageGeometry PlaceImage(const CslPdfOptions& options, double naturalWidth, double naturalHeight)
{
    if (!IsPositive(options.pageWidth) || !IsPositive(options.pageHeight) || !IsPositive(options.scaleX) ||
        !IsPositive(options.scaleY) || !std::isfinite(options.offsetX) || !std::isfinite(options.offsetY))
        Fail(ErrorCode::BadArgument, "page size, factors and offsets must be finite, sizes positive");
    if (options.rotation != 0 && options.rotation != 90) Fail(ErrorCode::BadArgument, "rotation is 0 or 90");

    const bool turned = options.rotation == 90;
    const double footprintWidth = (turned ? naturalHeight : naturalWidth) * options.scaleX;
    const double footprintHeight = (turned ? naturalWidth : naturalHeight) * options.scaleY;
    const double left = options.pageWidth / 2 + options.offsetX - footprintWidth / 2;
    const double bottom = options.pageHeight / 2 + options.offsetY - footprintHeight / 2;

    PageGeometry geometry;
    geometry.pageWidth = options.pageWidth;
    geometry.pageHeight = options.pageHeight;
    if (turned) {
        // A quarter turn counter-clockwise: the image's width runs up the page, its top edge lies
        // on the left.
        const double m[6] = {0, footprintHeight, -footprintWidth, 0, left + footprintWidth, bottom};
        std::copy(m, m + 6, geometry.matrix);
    } else {
        const double m[6] = {footprintWidth, 0, 0, footprintHeight, left, bottom};
        std::copy(m, m + 6, geometry.matrix);
    }
    return geometry;
}

CslPdfOptions NaturalPageOptions(double naturalWidth, double naturalHeight)
{
    CslPdfOptions options{};
    options.pageWidth = naturalWidth;
    options.pageHeight = naturalHeight;
    options.scaleX = 1;
    options.scaleY = 1;
    return options;
}

}  // namespace csl
