/*
 * Holds one conversion's state: the input TIFF and its selected image, that image's tags (read
 * lazily and cached), and the output target, placement record and PDF metadata. Setters check
 * their arguments at once and throw, so a bad call fails where it is made. SetInput and
 * SelectImage drop the cached tags, and Info reads them again. Run needs an input and an output.
 * It then either appends a TIFF image, or plans the page image, computes and orients its geometry,
 * and writes a PDF or PostScript page through an OutputFile that is committed only after the
 * document is finished.
 */
#include "platform/csl/Process.h"

#include "platform/csl/CslError.h"
#include "platform/csl/ImageData.h"
#include "platform/csl/ImageInfo.h"
#include "platform/csl/ImagePlan.h"
#include "platform/csl/JpegChunks.h"
#include "platform/csl/Messages.h"
#include "platform/csl/OutputFile.h"
#include "platform/csl/PdfDocument.h"
#include "platform/csl/PdfPage.h"
#include "platform/csl/Placement.h"
#include "platform/csl/PsDocument.h"
#include "platform/csl/TiffOutput.h"
#include "platform/csl/Translation.h"

#include <tiffio.h>

namespace csl {

namespace {

ImageInfo InspectImage(TiffInput& input)
{
    ImageInfo info = ReadImageInfo(input.Handle());
    // ThrowIfFailed turns errors the TIFF library recorded while the tags were read into a failure
    // with this message.
    input.ThrowIfFailed([] { return Tr("the image's tags are damaged"); });
    return info;
}

ImagePlan PlanOrRefuse(TiffInput& input, const ImageInfo& info, bool placeChunks)
{
    ImagePlan plan;
    std::string refusal;
    if (!PlanImage(info, plan, refusal, placeChunks)) Fail(ErrorCode::Unsupported, refusal);
    MeasureFloatRange(input, info, plan);
    return plan;
}

}  // namespace

TiffInput& Process::Input()
{
    if (!input_) Fail(ErrorCode::WrongOrder, "no input file");
    return *input_;
}

const ImageInfo& Process::Info()
{
    // The cache is cleared by SetInput and SelectImage, so the tags are read once per selection.
    if (!info_) info_ = InspectImage(Input());
    return *info_;
}

void Process::SetInput(const std::string& path, int fileType)
{
    if (fileType != CSL_FILE_TIFF) Fail(ErrorCode::BadArgument, "input file type must be TIFF");
    // Clearing before the new file is opened means a failed open leaves no input, and Input then
    // reports WrongOrder.
    input_.reset();
    info_.reset();
    const size_t slash = path.find_last_of('/');
    // Keeps only the part after the last '/', so "a/b/scan.tif" gives "scan.tif".
    inputName_ = slash == std::string::npos ? path : path.substr(slash + 1);
    // While the image chain is counted, imageNumber_ is 0, so a failure there is described without
    // an image.
    imageNumber_ = 0;
    auto input = std::make_unique<TiffInput>(path);
    input->ImageCount();  // a damaged chain fails here, not as a file of fewer images
    imageNumber_ = 1;
    input->Select(1);
    info_ = InspectImage(*input);
    // The new input is installed only after its first image's tags have been read.
    input_ = std::move(input);
}

void Process::SetBitDepth(int bits)
{
    if (bits < 1 || bits > 64) Fail(ErrorCode::BadArgument, "bit depth out of range");
}

void Process::GetImageInfo(uint32_t* height, uint32_t* width, uint32_t* bitsPerSample, uint32_t* samplesPerPixel,
                           uint32_t* photometric)
{
    const ImageInfo& info = Info();
    if (height) *height = ShownHeight(info);
    if (width) *width = ShownWidth(info);
    if (bitsPerSample) *bitsPerSample = info.bitsPerSample;
    if (samplesPerPixel) *samplesPerPixel = info.samplesPerPixel;
    if (photometric) *photometric = info.photometric;
}

int Process::ImageCount() { return Input().ImageCount(); }

void Process::SelectImage(int imageNumber)
{
    // The old tags are dropped before Select. Info then reads the new image's tags right away, so
    // damage shows up here rather than at Run.
    info_.reset();
    imageNumber_ = imageNumber;
    Input().Select(imageNumber);
    Info();
}

void Process::GetResolution(uint32_t* x, uint32_t* y)
{
    const ImageInfo& info = Info();
    if (x) *x = ShownPpiX(info);
    if (y) *y = ShownPpiY(info);
}

void Process::SetResolution(uint32_t x, uint32_t y)
{
    // In this file the values are passed only to AppendTiffImage, for TIFF output.
    givenPpiX_ = x;
    givenPpiY_ = y;
}

void Process::SetOutput(const std::string& path, int fileType, bool append)
{
    if (path.empty()) Fail(ErrorCode::BadArgument, "empty output path");
    if (fileType != CSL_FILE_TIFF && fileType != CSL_FILE_POSTSCRIPT && fileType != CSL_FILE_PDF)
        Fail(ErrorCode::BadArgument, "output file type must be 2, 9 or 10");
    output_ = OutputTarget{path, fileType, append};
}

void Process::SetCompression(int compression)
{
    if (compression != CSL_COMPRESSION_KEEP) Fail(ErrorCode::BadArgument, "only compression 4 (keep) is known");
}

void Process::SetPlacement(const CslPdfOptions& options)
{
    // Natural sizes of 1 are enough for this check, because the record's validity does not depend
    // on the image's size.
    PlaceImage(options, 1, 1);  // refuses a bad record now rather than at the end
    placement_ = options;
}

void Process::Run()
{
    TiffInput& input = Input();
    if (!output_) Fail(ErrorCode::WrongOrder, "no output file");
    // This is a copy, so writing jpegFit below does not change the cached tags.
    ImageInfo info = Info();

    if (output_->fileType == CSL_FILE_TIFF) {
        OutputFile file(output_->path, output_->append);
        AppendTiffImage(file, input, info, givenPpiX_, givenPpiY_);
        file.Commit();
        return;
    }

    // Only a page image needs to know how its JPEG strips can go; it reads every strip's header.
    if (info.compression == COMPRESSION_JPEG) info.jpegFit = SurveyJpegChunks(input, info);
    // Only PDF output may place strips or tiles as separate images.
    const ImagePlan plan = PlanOrRefuse(input, info, output_->fileType == CSL_FILE_PDF);
    const double naturalWidth = NaturalSize(ShownWidth(info), ShownPpiX(info));
    const double naturalHeight = NaturalSize(ShownHeight(info), ShownPpiY(info));
    PageGeometry geometry =
        PlaceImage(placement_ ? *placement_ : NaturalPageOptions(naturalWidth, naturalHeight), naturalWidth, naturalHeight);
    OrientImage(geometry, info.orientation);

    // The output is opened only after planning and placement succeeded, so a refused image does
    // not touch the output file.
    OutputFile file(output_->path, output_->append);
    if (output_->fileType == CSL_FILE_PDF) {
        PdfDocument document(file);
        if (documentInfo_) document.SetInfo(*documentInfo_);
        const int page = WritePdfPage(document, input, info, plan, geometry);
        if (outlineEntry_) document.AddOutlineEntry(*outlineEntry_, page);
        document.Finish();
    } else {
        PsDocument document(file);
        document.WritePage(input, info, plan, geometry);
        document.Finish();
    }
    // If anything above threw, Commit is never reached.
    file.Commit();
    // The reduction note is recorded only after the output was committed.
    if (!plan.reduction.empty()) RecordNote(inputName_, imageNumber_, plan.reduction);
}

std::string Process::Describe(const std::string& cause) const { return DescribeFor(inputName_, imageNumber_, cause); }

}  // namespace csl
