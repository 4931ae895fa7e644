// The state of one kyvcsl process (a probe or one image) and the steps the C calls drive.
#pragma once

#include "platform/csl/ImageInfo.h"
#include "platform/csl/PdfMetadata.h"
#include "platform/csl/TiffInput.h"
#include "platform/csl/kyvcsl.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace csl {

struct OutputTarget {
    std::string path;
    int fileType = 0;
    bool append = false;
};

class Process {
public:
    void SetInput(const std::string& path, int fileType);
    void SetBitDepth(int bits);
    void GetImageInfo(uint32_t* height, uint32_t* width, uint32_t* bitsPerSample, uint32_t* samplesPerPixel,
                      uint32_t* photometric);
    int ImageCount();
    void SelectImage(int imageNumber);
    void GetResolution(uint32_t* x, uint32_t* y);
    void SetResolution(uint32_t x, uint32_t y);
    void SetOutput(const std::string& path, int fileType, bool append);
    void SetCompression(int compression);
    void SetPlacement(const CslPdfOptions& options);
    // Both apply to PDF output only; other outputs leave them out.
    void SetDocumentInfo(DocumentInfo info) { documentInfo_ = std::move(info); }
    void SetOutlineEntry(std::string title) { outlineEntry_ = std::move(title); }
    void Run();
    // A cause as the operator reads it: with the input's file name and the image it concerns.
    std::string Describe(const std::string& cause) const;

private:
    TiffInput& Input();
    // The selected image's tags, read once per selection.
    const ImageInfo& Info();

    std::unique_ptr<TiffInput> input_;
    std::optional<ImageInfo> info_;
    std::optional<OutputTarget> output_;
    std::optional<CslPdfOptions> placement_;
    std::optional<DocumentInfo> documentInfo_;
    std::optional<std::string> outlineEntry_;
    std::string inputName_;  // the input's file name, for messages
    int imageNumber_ = 0;    // the image the process works on, 0 before the file's images are known
    uint32_t givenPpiX_ = 0;
    uint32_t givenPpiY_ = 0;
};

}  // namespace csl
