/*
 * Describes and writes a page image's data. Copy routes pass the TIFF's compressed bytes through
 * with a matching filter. Other routes decode rows, convert the samples, optionally add PNG
 * prediction, and deflate them through CompressingPipe. The filter text from FilterFor or
 * ChunkFilter must match what WriteImageData or WriteChunkData writes for the same plan and plane.
 */
#include "platform/csl/ImageData.h"

#include "platform/csl/CslError.h"
#include "platform/csl/CompressingPipe.h"
#include "platform/csl/JpegChunks.h"
#include "platform/csl/PngPredictor.h"
#include "platform/csl/NumberFormat.h"
#include "platform/csl/RawStrip.h"
#include "platform/csl/RowReader.h"
#include "platform/csl/SampleValues.h"

#include <cmath>

#include <tiffio.h>

namespace csl {

namespace {

// This builds the DecodeParms dictionary shared by the TIFF predictor (2) and the PNG predictors
// (15).
std::string PredictorParams(int predictor, int colours, int bits, uint32_t columns)
{
    return "<< /Predictor " + FormatInteger(predictor) + " /Colors " + FormatInteger(colours) +
           " /BitsPerComponent " + FormatInteger(bits) + " /Columns " + FormatInteger(columns) + " >>";
}

StreamFilter CcittFilter(const ImageInfo& info)
{
    // TIFF's G3 fill bits only pad the end-of-line codes, which decoders skip anyway; PDF's
    // EncodedByteAlign would align the lines themselves and misread such data.
    const int k = info.compression == COMPRESSION_CCITTFAX4 ? -1 : (info.t4Options & GROUP3OPT_2DENCODING) ? 1 : 0;
    // K is -1 for Group 4, 1 for Group 3 with 2D coding, and 0 for one-dimensional Group 3.
    return {"/CCITTFaxDecode", "<< /K " + FormatInteger(k) + " /Columns " + FormatInteger(info.width) + " /Rows " +
                                   FormatInteger(info.height) + " /BlackIs1 true >>"};
}

void WriteDecoded(TiffInput& input, const ImageInfo& info, const ImagePlan& plan, Plane plane, ByteSink& sink)
{
    RowReader reader(input, info, plan);
    SampleConverter converter(reader.Layout(), plan, plane);
    const size_t rowBytes = converter.OutputRowBytes();
    const bool predict = plan.pngPredictor;
    // The pipe sits on the sink and the predictor sits on the pipe, so predicted rows are
    // compressed before they reach the sink.
    CompressingPipe pipe(sink);
    PngPredictor predictor(pipe, rowBytes);
    // The row buffer is needed only without prediction, since the predictor hands out its own row.
    std::vector<uint8_t> row(predict ? 0 : rowBytes);
    reader.ForEachRow([&](const uint8_t* const* planes) {
        if (predict) {
            converter.Convert(planes, predictor.NextRow());
            predictor.WriteRow();
        } else {
            converter.Convert(planes, row.data());
            pipe.Write(row.data(), row.size());
        }
    });
    // Without Finish, the pipe's destructor would discard the compressed data and the stream's
    // end.
    pipe.Finish();
}

StreamFilter CopiedFilter(const ImageInfo& info, const ImagePlan& plan, uint32_t columns)
{
    // ColorTransform 0 tells the decoder not to apply a YCbCr-to-RGB transform to JPEG data stored
    // as RGB.
    if (info.compression == COMPRESSION_JPEG) return {"/DCTDecode", plan.jpegRgbData ? "<< /ColorTransform 0 >>" : ""};
    std::string name = info.compression == COMPRESSION_LZW ? "/LZWDecode" : "/FlateDecode";
    // TIFF's horizontal differencing matches PDF predictor 2. Columns is passed in so a single
    // strip or tile can give its own width.
    if (info.predictor == PREDICTOR_HORIZONTAL) return {name, PredictorParams(2, plan.colourSamples, info.bitsPerSample, columns)};
    return {name, ""};
}

}  // namespace

void MeasureFloatRange(TiffInput& input, const ImageInfo& info, ImagePlan& plan)
{
    // A plan that does not need the range skips the whole extra reading pass.
    if (!plan.measureRange) return;
    RowReader reader(input, info, plan);
    const RowLayout& layout = reader.Layout();
    // The bounds start inverted so that the first finite sample sets both.
    double lowest = INFINITY, highest = -INFINITY;
    reader.ForEachRow([&](const uint8_t* const* planes) {
        for (uint32_t x = 0; x < layout.width; ++x)
            for (int c = 0; c < plan.storedColourSamples; ++c) {
                const double value = FloatSample(RawSample(planes, layout, x, c), layout.bits);
                // NaN and infinite samples would spoil the range, so they are skipped.
                if (!std::isfinite(value)) continue;
                lowest = std::min(lowest, value);
                highest = std::max(highest, value);
            }
    });
    // If no sample was finite, lowest stays above highest and the final argument tells
    // ChooseFloatRange so.
    ChooseFloatRange(plan, lowest, highest, lowest <= highest);
}

StreamFilter FilterFor(const ImageInfo& info, const ImagePlan& plan, Plane plane)
{
    // Alpha is always one channel, whatever the colour space.
    const int colours = plane == Plane::Alpha ? 1 : plan.colourSamples;
    // Alpha planes and decoded routes are always deflated by WriteDecoded. Predictor 15 works
    // because each row carries its own PNG filter-type byte.
    if (plane != Plane::Colour || plan.route == Route::DecodeRows || plan.route == Route::DecodeRgba)
        return {"/FlateDecode", plan.pngPredictor ? PredictorParams(15, colours, plan.outputBits, info.width) : ""};
    if (plan.route == Route::CopyCcitt) return CcittFilter(info);
    return CopiedFilter(info, plan, info.width);
}

StreamFilter ChunkFilter(const ImageInfo& info, const ImagePlan& plan, const ChunkBox& box)
{
    return CopiedFilter(info, plan, box.width);
}

std::string ColourSpaceText(const ImagePlan& plan)
{
    switch (plan.colourSpace) {
    case ColourSpace::Gray:
        return "/DeviceGray";
    case ColourSpace::Rgb:
        return "/DeviceRGB";
    case ColourSpace::Cmyk:
        return "/DeviceCMYK";
    case ColourSpace::Indexed: {
        static const char hex[] = "0123456789abcdef";
        std::string lookup;
        for (uint8_t byte : plan.palette) {
            lookup += hex[byte >> 4];
            lookup += hex[byte & 15];
        }
        // The highest index is one less than the entry count: a 768-byte palette gives 256
        // entries, so 255.
        return "[/Indexed /DeviceRGB " + FormatInteger(int64_t(plan.palette.size() / 3) - 1) + " <" + lookup + ">]";
    }
    }
    // This is reached only for a colour space outside the cases above.
    return "/DeviceGray";
}

std::string DecodeText(const std::vector<double>& decode)
{
    // An empty array means no Decode entry is written at all.
    if (decode.empty()) return {};
    std::string text = "[";
    for (size_t i = 0; i < decode.size(); ++i) text += (i ? " " : "") + FormatNumber(decode[i]);
    return text + "]";
}

void WriteImageData(TiffInput& input, const ImageInfo& info, const ImagePlan& plan, Plane plane, ByteSink& sink)
{
    if (plane == Plane::Colour) {
        switch (plan.route) {
        case Route::CopyCcitt:
        case Route::CopyFlate:
        case Route::CopyLzw:
            // Copy routes pass chunk 0 through as it stands, read from the input's file.
            CopyRawChunk(input, info, RawFile(input.Path()), 0, sink);
            return;
        case Route::CopyJpeg:
            WriteWholeJpeg(input, info, sink);
            return;
        case Route::PlaceChunks:
            // Placed chunks are written one by one through WriteChunkData.
            Fail(ErrorCode::Unsupported, "strips placed one by one have no single stream");
        default:
            break;
        }
    }
    // Alpha planes and every remaining route decode, convert and deflate.
    WriteDecoded(input, info, plan, plane, sink);
}

void WriteChunkData(TiffInput& input, const ImageInfo& info, const RawFile& file, uint32_t index, ByteSink& sink)
{
    // JPEG strips and tiles go through CopyJpegChunk, while every other compression is copied raw.
    if (info.compression == COMPRESSION_JPEG) CopyJpegChunk(input, info, file, index, sink);
    else CopyRawChunk(input, info, file, index, sink);
}

}  // namespace csl
