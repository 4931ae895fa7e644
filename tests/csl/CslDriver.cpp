/*
 * Wraps kyvcsl's C API in the order the filter uses it. Probe opens the input in a process of its
 * own to read the image's size and the number of images. ConvertImage then creates a fresh process
 * for each image and either starts the output or appends to it. Each function chains calls only
 * while the status stays non-negative and destroys the process once it exists, so the first
 * negative result is what comes back. ConvertFile joins the two, numbering images from 1.
 */
#include "tests/csl/CslDriver.h"

namespace csltest {

ProbeResult Probe(const std::string& input)
{
    ProbeResult result;
    CslProcess process = _CSL_createProcessADT(1, 7, 4);
    // {-1} sets status to -1 and leaves width and height at 0.
    if (!process) return {-1};
    int status = CSL_setFileNameIn(process, input.c_str(), CSL_FILE_TIFF, 0, 0, 0, 0, 0, 0);
    if (status >= 0) status = CSL_setBitDepthIn(process, 16);
    // Height comes before width in this call's argument order.
    if (status >= 0) status = CSL_getImageInfoIn(process, &result.height, &result.width, nullptr, nullptr, nullptr);
    // On success the status becomes the image count, which ConvertFile uses as its loop bound.
    if (status >= 0) status = CSL_getNumberOfImagesIn(process);
    CSL_destroyProcessADT(&process);
    result.status = status;
    return result;
}

int ConvertImage(const std::string& input, int imageNumber, const std::string& output, int fileType, bool append,
                 const std::optional<CslPdfOptions>& placement)
{
    CslProcess process = _CSL_createProcessADT(1, 7, 4);
    if (!process) return -1;
    uint32_t x = 0, y = 0;
    int status = CSL_setFileNameIn(process, input.c_str(), CSL_FILE_TIFF, 0, 0, 0, 0, 0, 0);
    if (status >= 0) status = CSL_setBitDepthIn(process, 16);
    if (status >= 0) status = CSL_setImageToExtract(process, imageNumber);
    if (status >= 0) status = CSL_getImageResolution(process, &x, &y);
    // An image with no resolution on either axis gets 96 x 96; one with a single axis set is left
    // as it is.
    if (status >= 0 && x == 0 && y == 0) status = CSL_setImageResolution(process, 96, 96);
    if (status >= 0)
        status = append ? CSL_setFileNameAppend(process, output.c_str(), fileType, 1)
                        : CSL_setFileNameOut(process, output.c_str(), fileType, 1);
    // The keep-compression setting is made only for TIFF output.
    if (status >= 0 && fileType == CSL_FILE_TIFF) status = CSL_setCompressionType(process, CSL_COMPRESSION_KEEP);
    if (status >= 0 && placement) status = CSL_setPdfOptions(process, &*placement);
    if (status >= 0) status = CSL_doProcess(process);
    CSL_destroyProcessADT(&process);
    // Positive results from the last call are folded into 0.
    return status < 0 ? status : 0;
}

int ConvertFile(const std::string& input, const std::string& output, int fileType, bool append)
{
    const ProbeResult probe = Probe(input);
    if (probe.status < 0) return probe.status;
    // A probe count of 0 converts nothing and returns 0.
    for (int n = 1; n <= probe.status; ++n) {
        // Every image after the first appends, so n images land in one output file.
        const int status = ConvertImage(input, n, output, fileType, append || n > 1);
        if (status < 0) return status;
    }
    return 0;
}

CslPdfOptions Placement(double pageWidth, double pageHeight, int rotation, double scaleX, double scaleY, double offsetX,
                        double offsetY)
{
    CslPdfOptions options{};
    options.rotation = rotation;
    options.pageWidth = pageWidth;
    options.pageHeight = pageHeight;
    options.scaleX = scaleX;
    options.scaleY = scaleY;
    options.offsetX = offsetX;
    options.offsetY = offsetY;
    return options;
}

}  // namespace csltest
