#include "tiff/ImagePage.h"

#include <utility>

#include "tiff/PdfOptions.h"

namespace {

struct Page {
    double width, height;
    double left, bottom, right, top;  // printable area; all 0 for the whole page
};

bool Holds(double width, double height, PointSize image)
{
    return image.width <= width + kPaperTolerance && image.height <= height + kPaperTolerance;
}

double Area(const SheetInfoEntry& paper)
{
    return paper.Width * paper.Height;
}

// The paper as a page lying the way the image lies. The server gives the printable area as
// Left, Top (its lower y), Right, Bottom (its upper y); a turned page turns the area with it.
Page OrientedPaper(const SheetInfoEntry& paper, PointSize image)
{
    const bool imagePortrait = image.width <= image.height;
    const bool paperPortrait = paper.Width <= paper.Height;
    const bool fitsUpright = Holds(paper.Width, paper.Height, image);
    const bool fitsTurned = Holds(paper.Height, paper.Width, image);
    const bool turn = fitsUpright == fitsTurned ? imagePortrait != paperPortrait : fitsTurned;
    if (!turn)
        return {paper.Width, paper.Height, paper.Left, paper.Top, paper.Right, paper.Bottom};
    return {paper.Height, paper.Width, paper.Top, paper.Left, paper.Bottom, paper.Right};
}

// The smallest paper that holds the image in either orientation, the first listed among equals;
// else the largest paper, and `oversize` is set. Null when no paper has a size.
const SheetInfoEntry* BestFitPaper(const std::vector<SheetInfoEntry>& papers, PointSize image, bool& oversize)
{
    const SheetInfoEntry* smallestHolding = nullptr;
    const SheetInfoEntry* largest = nullptr;
    for (const SheetInfoEntry& paper : papers) {
        if (!(paper.Width > 0 && paper.Height > 0))
            continue;
        if (!largest || Area(paper) > Area(*largest))
            largest = &paper;
        const bool holds = Holds(paper.Width, paper.Height, image) || Holds(paper.Height, paper.Width, image);
        if (holds && (!smallestHolding || Area(paper) < Area(*smallestHolding)))
            smallestHolding = &paper;
    }
    oversize = !smallestHolding && largest;
    return smallestHolding ? smallestHolding : largest;
}

}  // namespace

PageLayout PageForImage(const PageLayout& layout, uint32_t pixelWidth, uint32_t pixelHeight,
                        uint32_t xResolution, uint32_t yResolution, bool landscape)
{
    if (layout.pageChoice == PageChoice::Paper)
        return layout;
    const PointSize image = ImageSizeBeforePage(layout, pixelWidth, pixelHeight, xResolution, yResolution);
    Page page{image.width, image.height, 0, 0, 0, 0};
    PageLayout result = layout;
    if (layout.pageChoice == PageChoice::BestFitPaper) {
        bool oversize = false;
        const SheetInfoEntry* paper = BestFitPaper(layout.papers, image, oversize);
        if (!paper)
            return layout;
        page = OrientedPaper(*paper, image);
        result.fitOversizeToPage = oversize;
    }
    // The placement turns the page of a landscape job; the page is given turned, so that it ends
    // up lying the way the image lies.
    if (landscape) {
        std::swap(page.width, page.height);
        std::swap(page.left, page.bottom);
        std::swap(page.right, page.top);
    }
    result.pageWidth = page.width;
    result.pageHeight = page.height;
    result.printableLeft = page.left;
    result.printableBottom = page.bottom;
    result.printableRight = page.right;
    result.printableTop = page.top;
    return result;
}
