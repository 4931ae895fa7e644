/*
 * Writes DSC PostScript pages. A new file starts with the header. An existing file must begin with
 * the %!PS-Adobe-3.0 line and end with a kyvcsl trailer; the page count is read from that trailer,
 * and writing resumes where it starts, so new pages overwrite it. Each page sets its page size,
 * concatenates the geometry matrix and draws an image dictionary whose data is read from the file
 * through ASCII85 and the stream's own filter. Calls go constructor, then WritePage for each page,
 * then Finish, which writes the new trailer with the total count.
 */
#include "platform/csl/PsDocument.h"

#include "platform/csl/CslError.h"
#include "platform/csl/ImageData.h"
#include "platform/csl/NumberFormat.h"
#include "platform/csl/Translation.h"

#include <charconv>
#include <cmath>

namespace csl {

namespace {

// The trailer is looked for only in the file's last 4096 bytes.
constexpr size_t kTailBytes = 4096;
constexpr const char* kHeader =
    "%!PS-Adobe-3.0\n%%Creator: kyvcsl\n%%LanguageLevel: 3\n%%Pages: (atend)\n%%EndComments\n"
    "%%BeginProlog\n%%EndProlog\n";

// PostScript wants the Decode array; PDF lets it default.
std::string FullDecode(const ImageInfo& info, const ImagePlan& plan, Plane plane)
{
    std::string decode = DecodeText(plane == Plane::Alpha ? AlphaDecode(info, plan) : ColourDecode(info, plan));
    if (!decode.empty()) return decode;
    if (plan.colourSpace == ColourSpace::Indexed && plane == Plane::Colour)
        return "[0 " + FormatInteger((1 << plan.outputBits) - 1) + "]";
    std::string text = "[";
    const int components = plane == Plane::Alpha ? 1 : plan.colourSamples;
    // Otherwise each component gets 0 1, so three components give [0 1 0 1 0 1].
    for (int i = 0; i < components; ++i) text += i ? " 0 1" : "0 1";
    return text + "]";
}

}  // namespace

PsDocument::PsDocument(OutputFile& file)
{
    if (file.IsNew()) {
        sink_ = &file.WriteFrom(0);
        sink_->Write(kHeader);
        return;
    }
    const uint64_t size = file.OriginalSize();
    if (file.Read(0, 14) != "%!PS-Adobe-3.0") Fail(ErrorCode::OutputFailed, Tr("existing file is not DSC PostScript"));
    const uint64_t tailStart = size > kTailBytes ? size - kTailBytes : 0;
    const std::string tail = file.Read(tailStart, size_t(size - tailStart));
    const size_t trailer = tail.rfind("\n%%Trailer\n");
    // The search starts at the trailer, so the count comes from the trailer's own %%Pages line.
    // When there is no trailer, the search starts at the end and fails.
    const size_t pagesAt = tail.find("%%Pages: ", trailer == std::string::npos ? tail.size() : trailer);
    if (trailer == std::string::npos || pagesAt == std::string::npos)
        Fail(ErrorCode::OutputFailed, Tr("existing PostScript without a kyvcsl trailer"));
    // 9 is the length of "%%Pages: ".
    const char* digits = tail.data() + pagesAt + 9;
    auto parsed = std::from_chars(digits, tail.data() + tail.size(), pages_);
    if (parsed.ec != std::errc() || pages_ < 0) Fail(ErrorCode::OutputFailed, Tr("existing PostScript page count"));
    // The +1 skips the newline before "%%Trailer", so writing resumes exactly where the old
    // trailer began.
    sink_ = &file.WriteFrom(tailStart + trailer + 1);
}

void PsDocument::WritePage(TiffInput& input, const ImageInfo& info, const ImagePlan& plan, const PageGeometry& geometry)
{
    // Page numbers continue from the count read out of the existing trailer.
    ++pages_;
    const std::string number = FormatInteger(pages_);
    const std::string width = FormatNumber(geometry.pageWidth), height = FormatNumber(geometry.pageHeight);
    // The bounding box takes integers, so each size is rounded up; 595.3 points becomes 596.
    std::string text = "%%Page: " + number + " " + number + "\n%%PageBoundingBox: 0 0 " +
                       FormatInteger(int64_t(std::ceil(geometry.pageWidth))) + " " +
                       FormatInteger(int64_t(std::ceil(geometry.pageHeight))) +
                       "\n%%BeginPageSetup\n<< /PageSize [" + width + " " + height +
                       "] >> setpagedevice\n%%EndPageSetup\nsave\n[";
    for (int i = 0; i < 6; ++i) text += (i ? " " : "") + FormatNumber(geometry.matrix[i]);
    // With alpha, the data is written over white in place of the plain colour plane, since this
    // image call is given no mask.
    const Plane plane = plan.alphaSample >= 0 ? Plane::OverWhite : Plane::Colour;
    const StreamFilter filter = FilterFor(info, plan, plane);
    const std::string w = FormatInteger(info.width), h = FormatInteger(info.height);
    text += "] concat\n" + ColourSpaceText(plan) + " setcolorspace\n/kyvcslData currentfile /ASCII85Decode filter def\n";
    // ImageMatrix [w 0 0 -h 0 h] puts row 0 at the top of the unit square, as a PDF image does, so
    // the same geometry matrix serves both outputs.
    text += "{ << /ImageType 1 /Width " + w + " /Height " + h + " /BitsPerComponent " +
            FormatInteger(plan.route == Route::CopyCcitt ? 1 : plan.outputBits) + " /Decode " +
            FullDecode(info, plan, Plane::Colour) + " /ImageMatrix [" + w + " 0 0 -" + h + " 0 " + h +
            "] /DataSource kyvcslData " + (filter.params.empty() ? "" : filter.params + " ") + filter.name +
            " filter >> image kyvcslData flushfile } exec\n";
    sink_->Write(text);
    Ascii85Sink ascii85(*sink_);
    WriteImageData(input, info, plan, plane, ascii85);
    // Ends the ASCII85 data before "restore" is written after it.
    ascii85.Finish();
    sink_->Write("restore\nshowpage\n%%PageTrailer\n");
}

// Writes the trailer that a later append looks for and reads its page count from.
void PsDocument::Finish() { sink_->Write("%%Trailer\n%%Pages: " + FormatInteger(pages_) + "\n%%EOF\n"); }

}  // namespace csl
