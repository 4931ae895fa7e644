// The independent tools that judge kyvcsl's output: qpdf, pdfinfo, MuPDF, Ghostscript, tiffinfo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace csltest {

struct CommandResult {
    int status = -1;
    std::string output;  // standard output and standard error together
};

CommandResult RunCommand(const std::string& command);
std::string Quote(const std::string& text);
// The whole file as bytes (empty when it cannot be read).
std::string ReadFile(const std::string& path);

// A raster read from a PNM or PAM file.
struct Raster {
    uint32_t width = 0;
    uint32_t height = 0;
    int channels = 0;
    std::vector<uint8_t> pixels;
    uint8_t At(uint32_t x, uint32_t y, int c) const { return pixels[(size_t(y) * width + x) * channels + c]; }
};
Raster ReadRaster(const std::string& path);

// Renders one page with MuPDF at the given resolution; colour "gray", "rgb" or "cmyk". Edges are
// anti-aliased only when asked (where seams between images would show).
Raster RenderPdfPage(const std::string& pdf, int page, double dpi, const std::string& colour, bool antiAlias = false);
// Renders one PostScript or PDF page with Ghostscript (-dSAFER) to RGB.
Raster RenderWithGhostscript(const std::string& file, int page, double dpi, std::string* messages = nullptr,
                             bool antiAlias = false);
// Renders one PDF page with poppler (pdftoppm, its default anti-aliasing) to RGB.
Raster RenderWithPoppler(const std::string& pdf, int page, double dpi);

// "qpdf --check" found nothing (exit status 0 and no warning).
bool QpdfCheckClean(const std::string& pdf, std::string* report = nullptr);

struct PageSize {
    double width;
    double height;
};
// Page sizes in points, as pdfinfo reports them.
std::vector<PageSize> PdfPageSizes(const std::string& pdf);

}  // namespace csltest
