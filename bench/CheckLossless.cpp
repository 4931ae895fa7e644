// Tells whether a PDF holds a TIFF's images without loss, judged by MuPDF and libtiff:
//   csl-lossless TIFF PDF   prints "exact", "kept" (JPEG data embedded as it stands), or why not.
// Each page is rendered at its image's own pixel size and compared with libtiff's decoding.
#include <tiffio.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Pixels are 8-bit samples stored row by row, `channels` per pixel, interleaved.
struct Raster {
    uint32_t width = 0, height = 0;
    int channels = 0;
    std::vector<uint8_t> pixels;
};

// Reads a PAM (P7) header token by token, and a token it does not use skips the rest of its line.
// Only MAXVAL 255 is accepted, so every sample is one byte.
bool ReadPam(const std::string& path, Raster& raster)
{
    std::ifstream in(path, std::ios::binary);
    std::string token;
    int maxval = 0;
    in >> token;
    if (token != "P7") return false;
    while (in >> token && token != "ENDHDR") {
        if (token == "WIDTH") in >> raster.width;
        else if (token == "HEIGHT") in >> raster.height;
        else if (token == "DEPTH") in >> raster.channels;
        else if (token == "MAXVAL") in >> maxval;
        else std::getline(in, token);
    }
    // Consumes the single newline after ENDHDR, where the binary samples begin.
    in.get();
    raster.pixels.resize(size_t(raster.width) * raster.height * raster.channels);
    in.read(reinterpret_cast<char*>(raster.pixels.data()), std::streamsize(raster.pixels.size()));
    return bool(in) && maxval == 255;
}

// Draws one page with mutool into a temporary PAM beside the PDF at the exact pixel size, with
// antialiasing off (-A 0). The file is deleted whether or not reading it succeeded.
bool Render(const std::string& pdf, int page, uint32_t width, uint32_t height, const char* colour, Raster& raster)
{
    const std::string out = pdf + ".check.pam";
    const std::string command = "mutool draw -q -A 0 -f -w " + std::to_string(width) + " -h " + std::to_string(height) + " -c " +
                                colour + " -o '" + out + "' '" + pdf + "' " + std::to_string(page) + " 2>/dev/null";
    const bool ok = std::system(command.c_str()) == 0 && ReadPam(out, raster);
    std::remove(out.c_str());
    // A raster of another size fails, which keeps CompareImage's pixel indices within bounds.
    return ok && raster.width == width && raster.height == height;
}

// Every strip's or tile's entropy-coded data (what follows its scan header, up to its end
// marker) stands in the PDF as it is.
bool JpegKept(TIFF* tiff, const std::string& pdfBytes)
{
    const bool tiled = TIFFIsTiled(tiff);
    const uint32_t chunks = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    for (uint32_t i = 0; i < chunks; ++i) {
        std::string chunk(size_t(TIFFGetStrileByteCount(tiff, i)), '\0');
        const tmsize_t read = tiled ? TIFFReadRawTile(tiff, i, chunk.data(), tmsize_t(chunk.size()))
                                    : TIFFReadRawStrip(tiff, i, chunk.data(), tmsize_t(chunk.size()));
        // FF DA is the JPEG start-of-scan marker; the two bytes after it give the header length,
        // counting themselves. Example: a marker at 100 with length bytes 00 0C puts the data at
        // 100 + 2 + 12 = 114.
        const size_t scan = chunk.find("\xFF\xDA");
        if (read != tmsize_t(chunk.size()) || scan == std::string::npos || scan + 4 > chunk.size()) return false;
        const size_t data = scan + 2 + (size_t(uint8_t(chunk[scan + 2])) << 8 | uint8_t(chunk[scan + 3]));
        // The last two bytes (the end marker) are left out, and the rest must appear verbatim
        // somewhere in the PDF.
        if (data + 2 > chunk.size() || pdfBytes.find(chunk.substr(data, chunk.size() - 2 - data)) == std::string::npos)
            return false;
    }
    // A TIFF with no strips or tiles never counts as kept.
    return chunks > 0;
}

std::string CompareImage(TIFF* tiff, const std::string& pdfBytes, const std::string& pdf, int page)
{
    uint32_t width = 0, height = 0;
    uint16_t compression = 1, photometric = 0, bits = 1, samples = 1;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);

    // When the JPEG data is not found intact, the page still gets the pixel comparison.
    if (compression == COMPRESSION_JPEG && JpegKept(tiff, pdfBytes)) return "kept";
    // Only 8-bit four-sample separated images are compared as CMYK; every other image goes through
    // libtiff's RGBA decoding against an RGB render.
    const bool cmyk = photometric == PHOTOMETRIC_SEPARATED && samples == 4 && bits == 8;
    Raster raster;
    if (!Render(pdf, page, width, height, cmyk ? "cmyk" : "rgb", raster)) return "unrenderable";
    int worst = 0;
    if (cmyk) {
        std::vector<uint8_t> row(size_t(TIFFScanlineSize64(tiff)));
        for (uint32_t y = 0; y < height; ++y) {
            if (TIFFReadScanline(tiff, row.data(), y, 0) < 0) return "unreadable TIFF";
            for (size_t i = 0; i < size_t(width) * 4; ++i)
                worst = std::max(worst, std::abs(int(row[i]) - int(raster.pixels[size_t(y) * width * 4 + i])));
        }
    } else {
        std::vector<uint32_t> rgba(size_t(width) * height);
        // Top-left orientation puts row 0 at the top, matching the render's row order; alpha is
        // not compared.
        if (!TIFFReadRGBAImageOriented(tiff, width, height, rgba.data(), ORIENTATION_TOPLEFT, 0)) return "unreadable TIFF";
        for (size_t i = 0; i < rgba.size(); ++i) {
            const int want[3] = {int(TIFFGetR(rgba[i])), int(TIFFGetG(rgba[i])), int(TIFFGetB(rgba[i]))};
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(want[c] - int(raster.pixels[i * 3 + c])));
        }
    }
    // 16-bit samples reach both sides as 8 bits, each rounded once; the PDF must keep 16.
    if (bits == 16) {
        // A difference of 1 is allowed only once the PDF is seen to hold 16-bit components.
        if (pdfBytes.find("/BitsPerComponent 16") == std::string::npos) return "reduced to 8 bits";
        if (worst <= 1) return "exact";
    }
    return worst == 0 ? "exact" : "differs by up to " + std::to_string(worst);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: csl-lossless TIFF PDF\n");
        return 2;
    }
    // Silences libtiff's warnings, so only the verdict is printed.
    TIFFSetWarningHandler(nullptr);
    std::ifstream in(argv[2], std::ios::binary);
    const std::string pdfBytes((std::istreambuf_iterator<char>(in)), {});
    TIFF* tiff = TIFFOpen(argv[1], "r");
    // A missing or empty PDF and a TIFF that will not open both print "no output" and exit 1.
    if (!tiff || pdfBytes.empty()) {
        std::puts("no output");
        return 1;
    }
    std::string verdict = "exact";
    int page = 1;
    // Page n is compared with the n-th TIFF directory. The first result other than "exact" or
    // "kept" stays the verdict; otherwise one "kept" page makes it "kept". Example: exact, kept,
    // differs gives "differs…"; exact, kept, exact gives "kept".
    do {
        const std::string result = CompareImage(tiff, pdfBytes, argv[2], page++);
        if (result != "exact" && (verdict == "exact" || verdict == "kept")) verdict = result;
    } while (TIFFReadDirectory(tiff));
    TIFFClose(tiff);
    std::puts(verdict.c_str());
    // Exit 0 for exact or kept, 1 for any other verdict.
    return verdict == "exact" || verdict == "kept" ? 0 : 1;
}
