/*
 * Writes and reads small TIFF files through libtiff for the end-to-end tests. WriteTestTiff builds
 * one-strip 8-bit grey images, and WriteTiffWithMissingData writes such a file and then patches it
 * so its strip points outside the file. WriteDamagedTiff writes raw bytes without libtiff, and
 * ImageWidthsOfTiff reads back each directory's width in file order.
 */
#include "TestTiffs.h"

#include <fstream>
#include <tiffio.h>

void WriteTestTiff(const std::string& path, const std::vector<TestImage>& images)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    for (const TestImage& image : images) {
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, image.width);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, image.height);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
        // One strip holds every row, so the file has a single strip offset, which
        // WriteTiffWithMissingData relies on.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, image.height);
        if (image.resolution > 0) {
            TIFFSetField(tiff, TIFFTAG_XRESOLUTION, image.resolution);
            TIFFSetField(tiff, TIFFTAG_YRESOLUTION, image.resolution);
            TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        }
        // Each row is width bytes of the image's grey value: one byte per pixel at 8 bits and one
        // sample.
        std::vector<uint8_t> row(image.width, image.grey);
        for (uint32_t y = 0; y < image.height; ++y)
            TIFFWriteScanline(tiff, row.data(), y, 0);
        TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
}

void WriteDamagedTiff(const std::string& path)
{
    const char bytes[] = {'I', 'I', 42, 0, 0, 0, 0, 0x10, 'x', 'x', 'x', 'x'};
    // Binary mode writes the bytes exactly as listed, with no newline translation.
    std::ofstream(path, std::ios::binary).write(bytes, sizeof bytes);
}

void WriteTiffWithMissingData(const std::string& path)
{
    WriteTestTiff(path, {{300, 300, 72, 128}});
    // Point the one strip past the end of the file: the directory reads, the pixels do not.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // Reads the first directory's offset from bytes 4 to 7 of the header, then its 16-bit entry
    // count; each 12-byte entry follows, with its tag in the first two bytes.
    uint32_t directory = 0;
    uint16_t entries = 0;
    file.seekg(4);
    file.read(reinterpret_cast<char*>(&directory), 4);
    file.seekg(directory);
    file.read(reinterpret_cast<char*>(&entries), 2);
    for (uint16_t i = 0; i < entries; ++i) {
        const std::streamoff entry = directory + 2 + 12 * i;
        uint16_t tag = 0;
        file.seekg(entry);
        file.read(reinterpret_cast<char*>(&tag), 2);
        if (tag == TIFFTAG_STRIPOFFSETS) {
            const uint32_t farAway = 0x7ffffff0;
            // With one strip, the offset fits in the entry's value field, 8 bytes into the entry,
            // so overwriting it moves the strip without touching anything else.
            file.seekp(entry + 8);
            file.write(reinterpret_cast<const char*>(&farAway), 4);
        }
    }
}

std::vector<uint32_t> ImageWidthsOfTiff(const std::string& path)
{
    std::vector<uint32_t> widths;
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff)
        return widths;
    // A do-while, because after TIFFOpen the first directory is already current.
    do {
        uint32_t width = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        widths.push_back(width);
    } while (TIFFReadDirectory(tiff));
    TIFFClose(tiff);
    return widths;
}
