/*
 * Appends one image of a TIFF input to a TIFF output as one more directory. AppendTiffImage picks
 * the output's byte order and form, opens a TiffWriter on a duplicate of the output's descriptor,
 * and sets the layout and resolution tags. It then copies the compressed strips or tiles byte for
 * byte with the tags that decode them, or, when they cannot be copied, decodes the rows through
 * RowReader and encodes them again. Each libtiff write is followed by TiffWriter::Check, which
 * turns any error libtiff reported since opening into CslError(OutputFailed).
 */
#include "platform/csl/TiffOutput.h"

#include "platform/csl/CslError.h"
#include "platform/csl/ImagePlan.h"
#include "platform/csl/RowReader.h"
#include "platform/csl/Translation.h"

#include <cstdarg>
#include <fcntl.h>
#include <tiffio.h>
#include <unistd.h>

namespace csl {

namespace {

// Most bytes read and passed to one raw write while copying a chunk (1 MiB), so a chunk of 2.5 MiB
// goes in pieces of 1, 1 and 0.5 MiB.
constexpr size_t kPiece = 1 << 20;

struct Silence {
    // Registered as both the error and the warning handler: it only raises the bool it was given
    // and returns 1, so libtiff prints nothing.
    static int Handler(TIFF*, void* flag, const char*, const char*, va_list)
    {
        *static_cast<bool*>(flag) = true;
        return 1;
    }
};

// Owns the output's libtiff handle for one append; failed_ is raised by any libtiff error from
// opening to closing and is never lowered, so once it is up every later Check fails.
class TiffWriter {
public:
    TiffWriter(OutputFile& file, const char* mode)
    {
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetErrorHandlerExtR(options, &Silence::Handler, &failed_);
        TIFFOpenOptionsSetWarningHandlerExtR(options, &Silence::Handler, &warned_);
        // libtiff gets its own descriptor, so that closing it leaves the file's own one open; it
        // reads the header from where the descriptor stands.
        const int fd = ::dup(file.Descriptor());
        // The duplicate shares its file offset with the output's own descriptor, so this moves
        // both to the start; a failed seek closes the duplicate, which libtiff never received.
        if (fd >= 0 && ::lseek(fd, 0, SEEK_SET) != 0) {
            ::close(fd);
            Fail(ErrorCode::OutputFailed, Tr("cannot seek in the output"));
        }
        tiff_ = fd >= 0 ? TIFFFdOpenExt(fd, file.Path().c_str(), mode, options) : nullptr;
        TIFFOpenOptionsFree(options);
        if (!tiff_) {
            if (fd >= 0) ::close(fd);
            Fail(ErrorCode::OutputFailed, Tr("existing file is not a TIFF that can be grown"));
        }
    }
    ~TiffWriter()
    {
        if (tiff_) TIFFClose(tiff_);
    }
    TIFF* Handle() const { return tiff_; }
    // `failure` gives the whole sentence, made only when there is one.
    template <typename Sentence>
    void Check(bool ok, const Sentence& failure)
    {
        // Catches both a call's own failing result and errors libtiff reported only through the
        // handler.
        if (!ok || failed_) Fail(ErrorCode::OutputFailed, failure());
    }
    void Close()
    {
        // tiff_ is cleared first so that the destructor does not close the handle again when Check
        // throws.
        TIFF* tiff = tiff_;
        tiff_ = nullptr;
        TIFFClose(tiff);  // flushes; a failure raises the flag
        Check(true, [] { return Tr("TIFF output: the file cannot be closed"); });
    }

private:
    TIFF* tiff_ = nullptr;
    bool failed_ = false;
    bool warned_ = false;
};

// Copies a tag only when the input has it; T must be the type TIFFGetField writes for that tag, as
// the value goes back to TIFFSetField unchanged.
template <typename T>
void CopyField(TIFF* in, TIFF* out, ttag_t tag)
{
    T value{};
    if (TIFFGetField(in, tag, &value)) TIFFSetField(out, tag, value);
}

void CopyResolution(TIFF* in, TIFF* out, const ImageInfo& info, uint32_t givenX, uint32_t givenY)
{
    // Only an image with no resolution at all takes the given one; a single given value stands for
    // both axes, so given (300, 0) records 300 by 300 pixels per inch.
    if (info.ppiX == 0 && info.ppiY == 0) {
        if (givenX == 0 && givenY == 0) return;
        TIFFSetField(out, TIFFTAG_XRESOLUTION, float(givenX ? givenX : givenY));
        TIFFSetField(out, TIFFTAG_YRESOLUTION, float(givenY ? givenY : givenX));
        TIFFSetField(out, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        return;
    }
    // The input's own resolution is copied as stored, with its unit.
    CopyField<float>(in, out, TIFFTAG_XRESOLUTION);
    CopyField<float>(in, out, TIFFTAG_YRESOLUTION);
    CopyField<uint16_t>(in, out, TIFFTAG_RESOLUTIONUNIT);
}

void CopyLayoutTags(TIFF* in, TIFF* out, const ImageInfo& info)
{
    // libtiff needs the dimensions and sample layout before any strip or tile is written, so these
    // tags come first.
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, info.width);
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, info.height);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, info.bitsPerSample);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, info.samplesPerPixel);
    TIFFSetField(out, TIFFTAG_SAMPLEFORMAT, info.sampleFormat);
    TIFFSetField(out, TIFFTAG_PLANARCONFIG, info.planar);
    TIFFSetField(out, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    CopyField<uint16_t>(in, out, TIFFTAG_ORIENTATION);
    if (!info.extraSamples.empty())
        TIFFSetField(out, TIFFTAG_EXTRASAMPLES, uint16_t(info.extraSamples.size()), info.extraSamples.data());
    if (!info.iccProfile.empty())
        TIFFSetField(out, TIFFTAG_ICCPROFILE, uint32_t(info.iccProfile.size()), info.iccProfile.data());
    CopyField<const char*>(in, out, TIFFTAG_IMAGEDESCRIPTION);
}

void CopyCodingTags(TIFF* in, TIFF* out, const ImageInfo& info)
{
    TIFFSetField(out, TIFFTAG_COMPRESSION, info.compression);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, info.photometric);
    TIFFSetField(out, TIFFTAG_FILLORDER, info.fillOrder);
    if (info.predictor != PREDICTOR_NONE) TIFFSetField(out, TIFFTAG_PREDICTOR, info.predictor);
    if (info.photometric == PHOTOMETRIC_SEPARATED) CopyField<uint16_t>(in, out, TIFFTAG_INKSET);
    if (info.compression == COMPRESSION_CCITTFAX3) TIFFSetField(out, TIFFTAG_GROUP3OPTIONS, info.t4Options);
    if (info.compression == COMPRESSION_CCITTFAX4) TIFFSetField(out, TIFFTAG_GROUP4OPTIONS, info.t6Options);
    if (info.compression == COMPRESSION_JPEG && !info.jpegTables.empty())
        TIFFSetField(out, TIFFTAG_JPEGTABLES, uint32_t(info.jpegTables.size()), info.jpegTables.data());
    if (!info.colorMap.empty()) {
        // The colour map holds the red, green and blue tables one after another, each a third of
        // the vector: an 8-bit palette has 768 entries, so n is 256 and green starts at entry 256.
        const size_t n = info.colorMap.size() / 3;
        TIFFSetField(out, TIFFTAG_COLORMAP, info.colorMap.data(), info.colorMap.data() + n, info.colorMap.data() + 2 * n);
    }
    if (info.photometric == PHOTOMETRIC_YCBCR) {
        uint16_t h = 2, v = 2;
        // TIFFGetFieldDefaulted gives libtiff's default when the input has no tag, so the output
        // records the subsampling the copied data was coded with.
        if (TIFFGetFieldDefaulted(in, TIFFTAG_YCBCRSUBSAMPLING, &h, &v)) TIFFSetField(out, TIFFTAG_YCBCRSUBSAMPLING, h, v);
        CopyField<uint16_t>(in, out, TIFFTAG_YCBCRPOSITIONING);
        float* reference = nullptr;
        if (TIFFGetField(in, TIFFTAG_REFERENCEBLACKWHITE, &reference) && reference)
            TIFFSetField(out, TIFFTAG_REFERENCEBLACKWHITE, reference);
        float* coefficients = nullptr;
        if (TIFFGetField(in, TIFFTAG_YCBCRCOEFFICIENTS, &coefficients) && coefficients)
            TIFFSetField(out, TIFFTAG_YCBCRCOEFFICIENTS, coefficients);
    }
}

// Each strip or tile is read straight from the input file with pread on a second read-only
// descriptor, in pieces of kPiece, and handed to libtiff's raw write under the same chunk number,
// so the compressed bytes are never decoded.
void CopyChunks(TiffInput& input, const ImageInfo& info, TiffWriter& writer)
{
    TIFF* out = writer.Handle();
    if (info.tiled) {
        TIFFSetField(out, TIFFTAG_TILEWIDTH, info.tileWidth);
        TIFFSetField(out, TIFFTAG_TILELENGTH, info.tileHeight);
    } else {
        TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, info.rowsPerStrip);
    }
    const int fd = ::open(input.Path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(ErrorCode::InputUnreadable, Tr("cannot reopen the input"));
    std::vector<uint8_t> piece;
    try {
        for (uint32_t chunk = 0; chunk < info.chunkCount; ++chunk) {
            int err = 0;
            uint64_t offset = TIFFGetStrileOffsetWithErr(input.Handle(), chunk, &err);
            uint64_t size = TIFFGetStrileByteCountWithErr(input.Handle(), chunk, &err);
            // Offsets and byte counts from the input's directory are checked against the file size
            // before reading; comparing size with FileSize() - offset cannot overflow, as offset
            // is already known to lie within the file.
            if (err || offset > input.FileSize() || size > input.FileSize() - offset)
                Fail(ErrorCode::InputUnreadable, Tr("strip or tile outside the file"));
            // An empty chunk is still written, so that the output's chunk table stays complete.
            do {
                const size_t part = size_t(std::min<uint64_t>(size, kPiece));
                piece.resize(part);
                if (part && ::pread(fd, piece.data(), part, off_t(offset)) != ssize_t(part))
                    Fail(ErrorCode::InputUnreadable, Tr("strip or tile unreadable"));
                const tmsize_t written = info.tiled ? TIFFWriteRawTile(out, chunk, piece.data(), tmsize_t(part))
                                                    : TIFFWriteRawStrip(out, chunk, piece.data(), tmsize_t(part));
                writer.Check(written == tmsize_t(part), [] { return Tr("TIFF output: a strip cannot be written"); });
                offset += part;
                size -= part;
            } while (size > 0);
        }
    } catch (...) {
        ::close(fd);
        // The input descriptor is closed on any failure before the error goes on.
        throw;
    }
    ::close(fd);
}

// Old-style JPEG cannot be written again, and 16-bit samples cannot be copied into a file of the
// other byte order: those are decoded and written again, with their own compression where libtiff
// encodes it and with Deflate otherwise.
void WriteDecodedRows(TiffInput& input, const ImageInfo& info, TiffWriter& writer)
{
    ImagePlan plan;
    std::string refusal;
    // PlanImage decides how the image is decoded; its refusal is the whole reason passed on.
    if (!PlanImage(info, plan, refusal)) Fail(ErrorCode::Unsupported, refusal);
    // libtiff's 8-bit LogLuv is a page form, not the image as it is.
    if (plan.form == SampleForm::LogLuv8)
        Fail(ErrorCode::Unsupported, Tr("a LogLuv image cannot be copied into a TIFF of the other byte order"));
    // Every plan other than RGBA decoding is read as decoded rows, the form written back here.
    if (plan.route != Route::DecodeRgba) plan.route = Route::DecodeRows;
    RowReader reader(input, info, plan);
    const RowLayout& layout = reader.Layout();
    if (layout.planes != 1) Fail(ErrorCode::Unsupported, Tr("separate planes in the other byte order"));
    TIFF* out = writer.Handle();
    // These compressions are encoded again as they were; any other, JPEG among them, becomes
    // Deflate.
    const bool encodable = info.compression == COMPRESSION_NONE || info.compression == COMPRESSION_LZW ||
                           info.compression == COMPRESSION_ADOBE_DEFLATE || info.compression == COMPRESSION_PACKBITS;
    TIFFSetField(out, TIFFTAG_COMPRESSION, encodable ? info.compression : COMPRESSION_ADOBE_DEFLATE);
    // The predictor is kept only with a kept compression and only when it is horizontal.
    if (encodable && info.predictor == PREDICTOR_HORIZONTAL) TIFFSetField(out, TIFFTAG_PREDICTOR, info.predictor);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, uint16_t(layout.bits));
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, uint16_t(layout.samplesPerPlane));
    TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // An image decoded to RGBA, or JPEG decoded as RGB, is written as RGB, so its colour map and
    // ink set no longer apply.
    const bool rgb = plan.route == Route::DecodeRgba || plan.jpegAsRgb;
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, rgb ? PHOTOMETRIC_RGB : info.photometric);
    if (!rgb) {
        if (!info.colorMap.empty()) {
            const size_t n = info.colorMap.size() / 3;
            TIFFSetField(out, TIFFTAG_COLORMAP, info.colorMap.data(), info.colorMap.data() + n, info.colorMap.data() + 2 * n);
        }
        if (info.photometric == PHOTOMETRIC_SEPARATED) TIFFSetField(out, TIFFTAG_INKSET, info.inkSet);
    }
    // libtiff chooses the strip height for the new compression; the input's strip layout is not
    // kept.
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(out, 0));
    uint32_t row = 0;
    // row counts the rows in the order ForEachRow hands them over, starting at 0.
    reader.ForEachRow([&](const uint8_t* const* planes) {
        writer.Check(TIFFWriteScanline(out, const_cast<uint8_t*>(planes[0]), row++, 0) == 1,
                     [] { return Tr("TIFF output: a row cannot be written"); });
    });
}

}  // namespace

void AppendTiffImage(OutputFile& file, TiffInput& input, const ImageInfo& info, uint32_t givenPpiX, uint32_t givenPpiY)
{
    // A new file takes the input's byte order; an existing file keeps its own, read from its first
    // two bytes ("MM" is big-endian).
    const bool bigEndian = file.IsNew() ? info.bigEndian : file.Read(0, 2) == "MM";
    // BigTIFF only for a new file made from a BigTIFF input of more than 2 GiB (2^31 bytes).
    const bool bigTiff = file.IsNew() && TIFFIsBigTIFF(input.Handle()) && input.FileSize() > (uint64_t(1) << 31);
    // libtiff modes: "w" creates, "a" appends a directory, "b" or "l" gives the byte order and "8"
    // BigTIFF; a new little-endian output gives "wl".
    std::string mode = file.IsNew() ? "w" : "a";
    mode += bigEndian ? "b" : "l";
    if (bigTiff) mode += "8";
    TiffWriter writer(file, mode.c_str());
    TIFF* in = input.Handle();
    TIFF* out = writer.Handle();
    CopyLayoutTags(in, out, info);
    CopyResolution(in, out, info, givenPpiX, givenPpiY);

    // Samples of 8 bits or fewer have no byte order, so only deeper ones force decoding when the
    // two files' orders differ.
    const bool byteOrderMatters = info.bitsPerSample > 8;
    if (info.compression == COMPRESSION_OJPEG || !TIFFIsCODECConfigured(info.compression) ||
        (byteOrderMatters && bigEndian != info.bigEndian)) {
        WriteDecodedRows(input, info, writer);
    } else {
        CopyCodingTags(in, out, info);
        CopyChunks(input, info, writer);
    }
    // The directory is written after all the image data, then Close flushes; a failure in either
    // throws.
    writer.Check(TIFFWriteDirectory(out) == 1, [] { return Tr("TIFF output: the image directory cannot be written"); });
    writer.Close();
}

}  // namespace csl
