// Drives kyvcsl through its C API in the filter's order: a probe, then one process per image.
#pragma once

#include "platform/csl/kyvcsl.h"

#include <optional>
#include <string>

namespace csltest {

struct ProbeResult {
    int status = 0;  // the first negative result, or the image count
    uint32_t width = 0;
    uint32_t height = 0;
};
ProbeResult Probe(const std::string& input);

// One image into the output: started (append false) or appended. Returns the first negative
// result, or 0.
int ConvertImage(const std::string& input, int imageNumber, const std::string& output, int fileType, bool append,
                 const std::optional<CslPdfOptions>& placement = std::nullopt);

// Every image of the input, the first starting the output unless append is set. 0 or negative.
int ConvertFile(const std::string& input, const std::string& output, int fileType, bool append = false);

CslPdfOptions Placement(double pageWidth, double pageHeight, int rotation = 0, double scaleX = 1, double scaleY = 1,
                        double offsetX = 0, double offsetY = 0);

}  // namespace csltest
