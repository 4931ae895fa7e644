// Small TIFF files written with libtiff for the end-to-end tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TestImage {
    uint32_t width;
    uint32_t height;
    float resolution;  // pixels per inch; 0 writes no resolution
    uint8_t grey;      // every pixel's value
};

// One directory per image: 8-bit grey, Deflate, one strip.
void WriteTestTiff(const std::string& path, const std::vector<TestImage>& images);
// A valid header whose first directory lies far beyond the end of the file.
void WriteDamagedTiff(const std::string& path);
// A readable directory whose image data lies beyond the end of the file (written little-endian,
// as libtiff writes on this machine).
void WriteTiffWithMissingData(const std::string& path);
// The width of every image of a TIFF file, in file order, as libtiff reads them.
std::vector<uint32_t> ImageWidthsOfTiff(const std::string& path);
