#include "platform/csl/Placement.h"

#include "platform/csl/CslError.h"
#include "platform/csl/Translation.h"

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
        Fail(ErrorCode::BadArgument, Tr("page size, factors and offsets must be finite, sizes positive"));
    if (options.rotation != 0 && options.rotation != 90) Fail(ErrorCode::BadArgument, Tr("rotation is 0 or 90"));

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

void OrientImage(PageGeometry& geometry, uint16_t orientation)
{
    // Where the unit square of the stored samples (row 0 at the top) goes in the unit square of
    // the image as shown, as [a b c d e f]: u' = a u + c v + e, v' = b u + d v + f.
    static const double kOrientations[8][6] = {
        {1, 0, 0, 1, 0, 0},    // row 0 at the top, column 0 on the left
        {-1, 0, 0, 1, 1, 0},   // column 0 on the right: mirrored left to right
        {-1, 0, 0, -1, 1, 1},  // row 0 at the bottom, column 0 on the right: half a turn
        {1, 0, 0, -1, 0, 1},   // row 0 at the bottom: mirrored top to bottom
        {0, -1, -1, 0, 1, 1},  // row 0 on the left, column 0 at the top: transposed
        {0, -1, 1, 0, 0, 1},   // row 0 on the right, column 0 at the top: a quarter turn clockwise
        {0, 1, 1, 0, 0, 0},    // row 0 on the right, column 0 at the bottom: transposed the other way
        {0, 1, -1, 0, 1, 0},   // row 0 on the left, column 0 at the bottom: a quarter turn counter-clockwise
    };
    if (orientation < 1 || orientation > 8) orientation = 1;
    const double* o = kOrientations[orientation - 1];
    const double* m = geometry.matrix;
    const double product[6] = {o[0] * m[0] + o[1] * m[2],        o[0] * m[1] + o[1] * m[3],
                               o[2] * m[0] + o[3] * m[2],        o[2] * m[1] + o[3] * m[3],
                               o[4] * m[0] + o[5] * m[2] + m[4], o[4] * m[1] + o[5] * m[3] + m[5]};
    std::copy(product, product + 6, geometry.matrix);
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
