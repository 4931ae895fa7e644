/*
 * Writes small real input files for tests: a 2 x 2 8-bit grey TIFF through libtiff in either byte
 * order, and a fixed run of JPEG bytes.
 */
#include "tests/tiff/TiffFiles.h"

#include <gtest/gtest.h>
#include <tiffio.h>

void WriteTinyTiff(const wxString& path, bool bigEndian)
{
    // In libtiff's mode string, "b" asks for big-endian and "l" for little-endian.
    TIFF* tiff = TIFFOpen(path.utf8_str(), bigEndian ? "wb" : "wl");
    ASSERT_NE(tiff, nullptr) << path.utf8_str();
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 2);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 2);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    unsigned char rows[2][2] = {{0, 255}, {255, 0}};
    for (uint32_t row = 0; row < 2; ++row)
        TIFFWriteScanline(tiff, rows[row], row, 0);
    TIFFClose(tiff);
}

std::string JpegBytes()
{
    // The explicit length keeps the embedded zero bytes, which the const char* constructor would
    // stop at.
    return std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xFF\xD9", 22);
}
