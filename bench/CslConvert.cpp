// Converts TIFF files with kyvcsl the way the filter drives it: a probe for the image count,
// then one process per image, the first image starting the output and the others appended.
//   csl-convert [--ps | --tiff] [--append] OUTPUT INPUT...
#include "platform/csl/kyvcsl.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Parsed command line. fileType stays PDF unless --ps or --tiff is given, and inputs keep their
// command-line order.
struct Options {
    int fileType = CSL_FILE_PDF;
    bool append = false;
    std::string output;
    std::vector<std::string> inputs;
};

// Returns the input's image count, or the first negative status among the steps. Each step runs
// only while the ones before returned non-negative. The input is opened with the same settings
// ConvertImage uses, and its image info is read before the count is asked.
int Probe(const std::string& input)
{
    CslProcess process = _CSL_createProcessADT(1, 7, 4);
    if (!process) return -1;
    uint32_t height = 0, width = 0;
    int count = CSL_setFileNameIn(process, input.c_str(), CSL_FILE_TIFF, 0, 0, 0, 0, 0, 0);
    if (count >= 0) count = CSL_setBitDepthIn(process, 16);
    if (count >= 0) count = CSL_getImageInfoIn(process, &height, &width, nullptr, nullptr, nullptr);
    if (count >= 0) count = CSL_getNumberOfImagesIn(process);
    CSL_destroyProcessADT(&process);
    return count;
}

// Converts image `number` (1-based, as main counts) into the output. `first` starts the output;
// otherwise the image is appended to it. Returns the first negative status, or the result of
// CSL_doProcess.
int ConvertImage(const Options& options, const std::string& input, int number, bool first)
{
    CslProcess process = _CSL_createProcessADT(1, 7, 4);
    if (!process) return -1;
    uint32_t x = 0, y = 0;
    int status = CSL_setFileNameIn(process, input.c_str(), CSL_FILE_TIFF, 0, 0, 0, 0, 0, 0);
    if (status >= 0) status = CSL_setBitDepthIn(process, 16);
    if (status >= 0) status = CSL_setImageToExtract(process, number);
    if (status >= 0) status = CSL_getImageResolution(process, &x, &y);
    // Only when both resolutions read as 0 is 96 x 96 set. A file with just one of them zero keeps
    // its values.
    if (status >= 0 && x == 0 && y == 0) status = CSL_setImageResolution(process, 96, 96);
    if (status >= 0) {
        status = first ? CSL_setFileNameOut(process, options.output.c_str(), options.fileType, 1)
                       : CSL_setFileNameAppend(process, options.output.c_str(), options.fileType, 1);
    }
    if (status >= 0 && options.fileType == CSL_FILE_TIFF) status = CSL_setCompressionType(process, CSL_COMPRESSION_KEEP);
    if (status >= 0) status = CSL_doProcess(process);
    // Reached on every path once the process exists, so it is destroyed whether or not a step
    // failed.
    CSL_destroyProcessADT(&process);
    return status;
}

bool ParseArguments(int argc, char** argv, Options& options)
{
    int i = 1;
    // Options end at the first argument not starting with '-'. An unknown option fails the parse.
    // Of --ps and --tiff, the later one wins.
    for (; i < argc && argv[i][0] == '-'; ++i) {
        if (!std::strcmp(argv[i], "--ps")) options.fileType = CSL_FILE_POSTSCRIPT;
        else if (!std::strcmp(argv[i], "--tiff")) options.fileType = CSL_FILE_TIFF;
        else if (!std::strcmp(argv[i], "--append")) options.append = true;
        else return false;
    }
    // An output and at least one input must remain. For "--ps out.ps a.tif", i is 2 and argc is 4.
    if (argc - i < 2) return false;
    options.output = argv[i++];
    options.inputs.assign(argv + i, argv + argc);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::fprintf(stderr, "usage: csl-convert [--ps | --tiff] [--append] OUTPUT INPUT...\n");
        return 2;
    }
    // With --append even the very first image is appended to an existing output.
    bool first = !options.append;
    int failures = 0;
    for (const std::string& input : options.inputs) {
        const int count = Probe(input);
        if (count < 0) {
            std::fprintf(stderr, "%s: refused (%d)\n", input.c_str(), count);
            ++failures;
            continue;
        }
        // A failed image skips the rest of that input's images, but later inputs still run. If
        // nothing has been written yet, `first` stays true, so the next success starts the output.
        for (int n = 1; n <= count; ++n) {
            const int status = ConvertImage(options, input, n, first);
            if (status < 0) {
                std::fprintf(stderr, "%s: image %d failed (%d)\n", input.c_str(), n, status);
                ++failures;
                break;
            }
            first = false;
        }
    }
    // Exits 1 when any input was refused or any image failed; a usage error exits 2.
    return failures ? 1 : 0;
}
