// kyvcsl as the filter drives it: the input is a TIFF file, probed, then each of its first images
// converted into PDF, PostScript and TIFF, the first starting each output and the others appended.
#include <algorithm>
#include <cstdint>

#include "fuzz/ScratchFolder.h"
#include "tests/csl/CslDriver.h"

namespace {

// Enough images to reach appending and a second directory; more only repeat the same work.
constexpr int kImagesConverted = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string folder = ScratchFolder();
    const std::string input = folder + "/in.tif";
    if (!WriteScratchFile(input, data, size))
        return 0;
    const csltest::ProbeResult probe = csltest::Probe(input);
    const int images = std::min(probe.status, kImagesConverted);
    for (int n = 1; n <= images; ++n) {
        const bool append = n > 1;
        // The second image goes on a page of its own size, turned and scaled, as the filter places it.
        const auto placement = n == 2 ? std::optional(csltest::Placement(612, 792, 90, 0.5, 2, 20, -30)) : std::nullopt;
        csltest::ConvertImage(input, n, folder + "/out.pdf", CSL_FILE_PDF, append, placement);
        csltest::ConvertImage(input, n, folder + "/out.ps", CSL_FILE_POSTSCRIPT, append, placement);
        csltest::ConvertImage(input, n, folder + "/out.tif", CSL_FILE_TIFF, append);
    }
    return 0;
}
