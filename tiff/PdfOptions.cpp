#include "tiff/PdfOptions.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <utility>

// The record crosses the library boundary: its layout is fixed.
static_assert(sizeof(CslPdfOptions) == 56, "CslPdfOptions is 56 bytes");
static_assert(offsetof(CslPdfOptions, rotation) == 0, "rotation at 0");
static_assert(offsetof(CslPdfOptions, filler) == 4, "filler at 4");
static_assert(offsetof(CslPdfOptions, pageWidth) == 8, "page width at 8");
static_assert(offsetof(CslPdfOptions, pageHeight) == 16, "page height at 16");
static_assert(offsetof(CslPdfOptions, offsetX) == 24, "horizontal offset at 24");
static_assert(offsetof(CslPdfOptions, offsetY) == 32, "vertical offset at 32");
static_assert(offsetof(CslPdfOptions, scaleX) == 40, "horizontal factor at 40");
static_assert(offsetof(CslPdfOptions, scaleY) == 48, "vertical factor at 48");

namespace {

using Size = PointSize;

Size NaturalSize(uint32_t pixelWidth, uint32_t pixelHeight, uint32_t rx, uint32_t ry)
{
    return {pixelWidth / static_cast<double>(rx) * 72, pixelHeight / static_cast<double>(ry) * 72};
}

uint32_t ResolutionOrDefault(uint32_t resolution)
{
    return resolution != 0 ? resolution : 72;
}

bool IsPortrait(Size size)
{
    return size.height != 0 && size.width / size.height <= 1;
}

Size Turned(Size size)
{
    return {size.height, size.width};
}

// The forced resolution in pixels per inch. A centimetre resolution is converted and rounded to
// four decimals, the precision the setting has always been carried with.
float ForcedResolution(const PageLayout& layout)
{
    float resolution = layout.resolution;
    if (!(resolution > 0))
        return 72.0f;
    if (layout.resolutionUnit == 1) {
        char text[64];
        const double perInch = resolution * 2.54;
        const auto written = std::to_chars(text, text + sizeof text, perInch, std::chars_format::fixed, 4);
        double rounded = perInch;
        std::from_chars(text, written.ptr, rounded);
        resolution = static_cast<float>(rounded);
    }
    // A centimetre resolution so small that it rounds to nothing would give infinite factors.
    return resolution > 0 ? resolution : 72.0f;
}

struct Factors {
    double horizontal = 1;
    double vertical = 1;
};

Factors CustomSizeFactors(const PageLayout& layout, Size image)
{
    Size target;
    if (!layout.constrainProportions)
        target = {layout.customWidth, layout.customHeight};
    else if (layout.widthGiven)
        target = {layout.customWidth, layout.customWidth / image.width * image.height};
    else if (layout.heightGiven)
        target = {layout.customHeight / image.height * image.width, layout.customHeight};
    else
        return {};
    Factors factors{target.width / image.width, target.height / image.height};
    if (factors.horizontal == 0)
        factors.horizontal = factors.vertical;
    else if (factors.vertical == 0)
        factors.vertical = factors.horizontal;
    return factors;
}

Factors AutoScaleFactors(const PageLayout& layout, Size image, Size goal)
{
    if (!layout.fitToPage && !layout.shrinkToFit)
        return {};
    double factor = std::min(goal.width / image.width, goal.height / image.height);
    if (!layout.fitToPage)
        factor = std::min(factor, 1.0);
    return {factor, factor};
}

// Shrinks the factors and the footprint so that the page holds the image.
void FitToPage(Size page, Size& image, Factors& factors)
{
    if (image.width <= page.width && image.height <= page.height)
        return;
    const double factor = std::min(page.width / image.width, page.height / image.height);
    factors = {factors.horizontal * factor, factors.vertical * factor};
    image = {image.width * factor, image.height * factor};
}

}  // namespace

PointSize ImageSizeBeforePage(const PageLayout& layout, uint32_t pixelWidth, uint32_t pixelHeight,
                              uint32_t xResolution, uint32_t yResolution)
{
    const Size natural = NaturalSize(pixelWidth, pixelHeight, ResolutionOrDefault(xResolution),
                                     ResolutionOrDefault(yResolution));
    if (layout.customSize) {
        const Factors factors = CustomSizeFactors(layout, natural);
        return {natural.width * factors.horizontal, natural.height * factors.vertical};
    }
    if (layout.forceResolution) {
        // The same single-precision factors as the placement, so a page made to this size holds it exactly.
        const float resolution = ForcedResolution(layout);
        const double alongWidth = static_cast<float>(ResolutionOrDefault(xResolution)) / resolution;
        const double alongHeight = static_cast<float>(ResolutionOrDefault(yResolution)) / resolution;
        return {natural.width * alongWidth, natural.height * alongHeight};
    }
    return natural;
}

CslPdfOptions ComputePdfOptions(const PageLayout& layout, uint32_t pixelWidth, uint32_t pixelHeight,
                                uint32_t xResolution, uint32_t yResolution, bool landscape)
{
    CslPdfOptions options{};
    const uint32_t rx = ResolutionOrDefault(xResolution);
    const uint32_t ry = ResolutionOrDefault(yResolution);
    Size image = NaturalSize(pixelWidth, pixelHeight, rx, ry);

    Size page{layout.pageWidth, layout.pageHeight};
    if (landscape)
        page = Turned(page);
    options.pageWidth = page.width;
    options.pageHeight = page.height;

    // Without a printable area the page as it lies is the area, already turned for landscape.
    const bool areaIsPage = layout.printableRight == 0 || layout.printableTop == 0;
    Size area = areaIsPage ? page
                           : Size{layout.printableRight - layout.printableLeft,
                                  layout.printableTop - layout.printableBottom};
    bool turned = false;
    if (landscape) {
        if (!areaIsPage)
            area = Turned(area);
        if (IsPortrait(area) != IsPortrait(image)) {
            image = Turned(image);
            turned = true;
        }
    }

    Factors factors;
    if (layout.customSize) {
        factors = CustomSizeFactors(layout, image);
        image = {image.width * factors.horizontal, image.height * factors.vertical};
    } else if (layout.forceResolution) {
        // Each factor belongs to its own image axis; kyvcsl applies them along the page's axes,
        // so a turned image takes them exchanged.
        const float resolution = ForcedResolution(layout);
        const double alongImageWidth = static_cast<float>(rx) / resolution;
        const double alongImageHeight = static_cast<float>(ry) / resolution;
        factors = turned ? Factors{alongImageHeight, alongImageWidth}
                         : Factors{alongImageWidth, alongImageHeight};
        image = {image.width * factors.horizontal, image.height * factors.vertical};
    } else if (layout.autoScale) {
        factors = AutoScaleFactors(layout, image, layout.scaleToPrintableArea ? area : page);
        image = {image.width * factors.horizontal, image.height * factors.vertical};
    }

    // Turning the image turns its factors with it; a second turn undoes the landscape one.
    if (layout.autoRotate && IsPortrait(area) != IsPortrait(image)) {
        image = Turned(image);
        std::swap(factors.horizontal, factors.vertical);
        turned = !turned;
    }
    if (layout.fitOversizeToPage)
        FitToPage(page, image, factors);
    options.rotation = turned ? 90 : 0;
    options.scaleX = factors.horizontal;
    options.scaleY = factors.vertical;

    const double dx = area.width / 2 - image.width / 2;
    const double dy = area.height / 2 - image.height / 2;
    switch (layout.imagePosition) {
    case 0:  // bottom left
        options.offsetX = -dx;
        options.offsetY = -dy;
        break;
    case 1:  // top left
        options.offsetX = -dx;
        options.offsetY = dy;
        break;
    case 2:  // top right
        options.offsetX = dx;
        options.offsetY = dy;
        break;
    case 3:  // bottom right
        options.offsetX = dx;
        options.offsetY = -dy;
        break;
    default:  // centre
        break;
    }
    return options;
}
