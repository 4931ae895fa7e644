/*
 * Writes one image as one PDF page into a PdfDocument. First comes a soft mask built from the
 * alpha plane, if there is one. Then comes the colour image, either as a single image stream or,
 * on the PlaceChunks route, as a form that draws each strip or tile as its own image. Last come a
 * content stream that places /Im0 with the geometry's matrix and the page object under the parent
 * the document hands out. Object numbers are reserved with NewObject before anything refers to
 * them, and the mask is written first so the image dictionary can name it. A stream whose size is
 * known only after its data is written gets an indirect /Length object.
 */
#include "platform/csl/PdfPage.h"

#include "platform/csl/NumberFormat.h"

#include <functional>

namespace csl {

namespace {

// Every object here has generation 0, so a reference is always "n 0 R".
std::string Ref(int number) { return FormatInteger(number) + " 0 R"; }

// Writes one stream with an indirect length, its data from writeData.
void WriteStreamObject(PdfDocument& document, int number, const std::string& dictionary,
                       const std::function<void(ByteSink&)>& writeData)
{
    // The length object is numbered now but written only after the stream, once the byte count is
    // known. This lets the dictionary go out before the data without holding the data in memory.
    const int lengthObject = document.NewObject();
    document.BeginObject(number);
    document.Sink().Write(dictionary + " /Length " + Ref(lengthObject) + " >>\nstream\n");
    const uint64_t start = document.Offset();
    writeData(document.Sink());
    // The count is the difference of two document offsets, so it covers exactly what writeData
    // wrote and leaves out "stream\n" and "\nendstream". For example, start 1000 and end 1500 give
    // /Length 500.
    const uint64_t length = document.Offset() - start;
    document.Sink().Write("\nendstream\n");
    document.EndObject();
    // The length object is written after EndObject, so in the file it follows the stream that
    // refers to it.
    document.WriteObject(lengthObject, FormatInteger(int64_t(length)));
}

void WriteImageObject(PdfDocument& document, int number, const std::string& dictionary, TiffInput& input,
                      const ImageInfo& info, const ImagePlan& plan, Plane plane)
{
    WriteStreamObject(document, number, dictionary,
                      [&](ByteSink& sink) { WriteImageData(input, info, plan, plane, sink); });
}

// Returns the dictionary without its closing ">>". Callers append /Matte or /SMask, and
// WriteStreamObject appends " /Length ... >>".
std::string ImageDictionary(uint32_t width, uint32_t height, const std::string& colourSpace, int bits,
                            const std::string& decode, const StreamFilter& filter)
{
    std::string text = "<< /Type /XObject /Subtype /Image /Width " + FormatInteger(width) + " /Height " +
                       FormatInteger(height) + " /ColorSpace " + colourSpace + " /BitsPerComponent " +
                       FormatInteger(bits);
    // An empty decode leaves /Decode out, so PDF's default range applies.
    if (!decode.empty()) text += " /Decode " + decode;
    text += " /Filter " + filter.name;
    if (!filter.params.empty()) text += " /DecodeParms " + filter.params;
    return text;
}

// The strips or tiles as images of their own, drawn side by side by one form whose space is the
// image's pixels (y down, the form's box cutting the tiles that overhang the image); the form
// takes the image's place as /Im0.
void WriteChunkForm(PdfDocument& document, int formObject, TiffInput& input, const ImageInfo& info,
                    const ImagePlan& plan)
{
    std::string colourSpace = ColourSpaceText(plan);
    // Every tile would otherwise repeat the palette inline; as one object it is written once and
    // each tile refers to it.
    if (plan.colourSpace == ColourSpace::Indexed) {  // the palette once, not in every tile
        const int colourSpaceObject = document.NewObject();
        document.WriteObject(colourSpaceObject, colourSpace);
        colourSpace = Ref(colourSpaceObject);
    }
    const std::string decode = DecodeText(ColourDecode(info, plan));
    // One RawFile on the input's path serves every chunk's WriteChunkData call.
    const RawFile file(input.Path());
    std::string resources, content;
    for (uint32_t i = 0; i < info.chunkCount; ++i) {
        const ChunkBox box = ChunkGeometry(info, i);
        const int chunkObject = document.NewObject();
        WriteStreamObject(document, chunkObject,
                          ImageDictionary(box.width, box.height, colourSpace, plan.outputBits, decode, ChunkFilter(info, plan, box)),
                          [&](ByteSink& sink) { WriteChunkData(input, info, file, i, sink); });
        const std::string name = "/C" + FormatInteger(i);
        resources += " " + name + " " + Ref(chunkObject);
        // Maps the chunk image's unit square to a box that is box.width wide and box.height tall
        // with its top row at box.y in the y-down pixel space. For example, a 512×256 chunk at y
        // 256 gets "512 0 0 -256 0 512 cm", which sends row 0 (v = 1) to y 256 and the last row (v
        // = 0) to y 512.
        content += "q " + FormatInteger(box.width) + " 0 0 -" + FormatInteger(box.height) + " " + FormatInteger(box.x) + " " +
                   FormatInteger(int64_t(box.y) + box.height) + " cm " + name + " Do Q\n";
    }
    const std::string width = FormatInteger(info.width), height = FormatInteger(info.height);
    // The form's matrix [1/W 0 0 -1/H 0 1] folds the y-down pixel space back into a unit square
    // with y up. Pixel (0, 0) lands at (0, 1) and (W, H) at (1, 0), so the placement matrix treats
    // the form just like an image. The content is in memory, so its length is written directly.
    document.WriteObject(formObject, "<< /Type /XObject /Subtype /Form /BBox [0 0 " + width + " " + height + "] /Matrix [" +
                                         FormatFraction(1, info.width) + " 0 0 -" + FormatFraction(1, info.height) +
                                         " 0 1] /Resources << /XObject <<" + resources + " >> >> /Length " +
                                         FormatInteger(int64_t(content.size())) + " >>\nstream\n" + content + "endstream");
}

}  // namespace

// Wraps the six matrix numbers in q … Q, so the matrix set by cm does not outlive the drawing of
// /Im0.
std::string PlacementContent(const PageGeometry& geometry)
{
    std::string text = "q";
    for (double value : geometry.matrix) text += " " + FormatNumber(value);
    return text + " cm /Im0 Do Q\n";
}

int WritePdfPage(PdfDocument& document, TiffInput& input, const ImageInfo& info, const ImagePlan& plan,
                  const PageGeometry& geometry)
{
    // maskObject stays 0 when the plan has no alpha sample, and /SMask is added below only when it
    // is nonzero.
    int maskObject = 0;
    if (plan.alphaSample >= 0) {
        maskObject = document.NewObject();
        std::string mask = ImageDictionary(info.width, info.height, "/DeviceGray", plan.outputBits, DecodeText(AlphaDecode(info, plan)),
                                           FilterFor(info, plan, Plane::Alpha));
        if (plan.alphaAssociated) {
            // Colours premultiplied by alpha over black: the reader divides them out again.
            std::string matte = " /Matte [";
            // Gives one 0 per colour sample, so three samples give "/Matte [0 0 0]".
            for (int i = 0; i < plan.colourSamples; ++i) matte += i ? " 0" : "0";
            mask += matte + "]";
        }
        WriteImageObject(document, maskObject, mask, input, info, plan, Plane::Alpha);
    }

    const int imageObject = document.NewObject();
    if (plan.route == Route::PlaceChunks) {
        WriteChunkForm(document, imageObject, input, info, plan);
    } else {
        std::string image = ImageDictionary(info.width, info.height, ColourSpaceText(plan),
                                            plan.route == Route::CopyCcitt ? 1 : plan.outputBits,
                                            DecodeText(ColourDecode(info, plan)), FilterFor(info, plan, Plane::Colour));
        if (maskObject) image += " /SMask " + Ref(maskObject);
        WriteImageObject(document, imageObject, image, input, info, plan, Plane::Colour);
    }

    const std::string content = PlacementContent(geometry);
    const int contentObject = document.NewObject();
    // The content is already in memory, so its /Length is known and needs no indirect object.
    document.WriteObject(contentObject, "<< /Length " + FormatInteger(int64_t(content.size())) + " >>\nstream\n" + content +
                                            "endstream");

    // The parent is asked for before the page object is numbered, and the page dictionary names it
    // in /Parent.
    const int parent = document.ParentForNewPage();
    const int pageObject = document.NewObject();
    document.WriteObject(pageObject, "<< /Type /Page /Parent " + Ref(parent) + " /MediaBox [0 0 " +
                                         FormatNumber(geometry.pageWidth) + " " + FormatNumber(geometry.pageHeight) +
                                         "] /Resources << /XObject << /Im0 " + Ref(imageObject) + " >> >> /Contents " +
                                         Ref(contentObject) + " >>");
    // The page is registered with the document, and its number is returned so the caller can point
    // an outline entry at it.
    document.AddPage(pageObject);
    return pageObject;
}

}  // namespace csl
