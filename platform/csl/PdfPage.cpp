#include "platform/csl/PdfPage.h"

#include "platform/csl/NumberFormat.h"

namespace csl {

namespace {

std::string Ref(int number) { return FormatInteger(number) + " 0 R"; }

// Writes one image stream with an indirect length; returns nothing, the caller knows the numbers.
void WriteImageObject(PdfDocument& document, int number, const std::string& dictionary, TiffInput& input,
                      const ImageInfo& info, const ImagePlan& plan, Plane plane)
{
    const int lengthObject = document.NewObject();
    document.BeginObject(number);
    document.Sink().Write(dictionary + " /Length " + Ref(lengthObject) + " >>\nstream\n");
    const uint64_t start = document.Offset();
    WriteImageData(input, info, plan, plane, document.Sink());
    const uint64_t length = document.Offset() - start;
    document.Sink().Write("\nendstream\n");
    document.EndObject();
    document.WriteObject(lengthObject, FormatInteger(int64_t(length)));
}

std::string ImageDictionary(const ImageInfo& info, const std::string& colourSpace, int bits,
                            const std::string& decode, const StreamFilter& filter)
{
    std::string text = "<< /Type /XObject /Subtype /Image /Width " + FormatInteger(info.width) + " /Height " +
                       FormatInteger(info.height) + " /ColorSpace " + colourSpace + " /BitsPerComponent " +
                       FormatInteger(bits);
    if (!decode.empty()) text += " /Decode " + decode;
    text += " /Filter " + filter.name;
    if (!filter.params.empty()) text += " /DecodeParms " + filter.params;
    return text;
}

}  // namespace

std::string PlacementContent(const PageGeometry& geometry)
{
    std::string text = "q";
    for (double value : geometry.matrix) text += " " + FormatNumber(value);
    return text + " cm /Im0 Do Q\n";
}

void WritePdfPage(PdfDocument& document, TiffInput& input, const ImageInfo& info, const ImagePlan& plan,
                  const PageGeometry& geometry)
{
    int maskObject = 0;
    if (plan.alphaSample >= 0) {
        maskObject = document.NewObject();
        std::string mask = ImageDictionary(info, "/DeviceGray", plan.outputBits, DecodeText(AlphaDecode(info, plan)),
                                           FilterFor(info, plan, Plane::Alpha));
        if (plan.alphaAssociated) {
            // Colours premultiplied by alpha over black: the reader divides them out again.
            std::string matte = " /Matte [";
            for (int i = 0; i < plan.colourSamples; ++i) matte += i ? " 0" : "0";
            mask += matte + "]";
        }
        WriteImageObject(document, maskObject, mask, input, info, plan, Plane::Alpha);
    }

    const int imageObject = document.NewObject();
    std::string image = ImageDictionary(info, ColourSpaceText(plan), plan.route == Route::CopyCcitt ? 1 : plan.outputBits,
                                        DecodeText(ColourDecode(info, plan)), FilterFor(info, plan, Plane::Colour));
    if (maskObject) image += " /SMask " + Ref(maskObject);
    WriteImageObject(document, imageObject, image, input, info, plan, Plane::Colour);

    const std::string content = PlacementContent(geometry);
    const int contentObject = document.NewObject();
    document.WriteObject(contentObject, "<< /Length " + FormatInteger(int64_t(content.size())) + " >>\nstream\n" + content +
                                            "endstream");

    const int parent = document.ParentForNewPage();
    const int pageObject = document.NewObject();
    document.WriteObject(pageObject, "<< /Type /Page /Parent " + Ref(parent) + " /MediaBox [0 0 " +
                                         FormatNumber(geometry.pageWidth) + " " + FormatNumber(geometry.pageHeight) +
                                         "] /Resources << /XObject << /Im0 " + Ref(imageObject) + " >> >> /Contents " +
                                         Ref(contentObject) + " >>");
    document.AddPage(pageObject);
}

}  // namespace csl
