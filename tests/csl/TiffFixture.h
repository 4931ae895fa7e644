// Small TIFF files made by code for the kyvcsl tests: any kind libtiff writes, filled with a
// deterministic pattern.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace csltest {

struct FixtureSpec {
    uint32_t width = 37;
    uint32_t height = 23;
    uint16_t bits = 8;
    uint16_t sampleFormat = 1;  // 3: floating point, its bit patterns from the same fill
    uint16_t samples = 1;
    uint16_t photometric = 1;  // min-is-black
    uint16_t compression = 1;
    uint16_t predictor = 1;
    uint32_t group3Options = 0;
    uint16_t planar = 1;
    uint32_t rowsPerStrip = 0;  // 0: one strip
    uint32_t tileSize = 0;      // 0: strips
    std::vector<uint16_t> extraSamples;
    float ppiX = 72;  // 0: no resolution tags
    float ppiY = 72;
    uint16_t resolutionUnit = 2;
    bool bigEndian = false;
    int pages = 1;
    bool blank = false;    // all samples zero (a white fax page)
    bool topBand = false;  // the top quarter of the rows mid-grey, the rest zero: shows which way is up
    bool smooth = false;   // 8-bit mid tones changing slowly: what JPEG keeps, where a seam shows
    int jpegTablesMode = -1;  // libtiff's JPEGTABLESMODE; 0: each strip its own (optimised) tables
};

// Writes the file; throws std::runtime_error when libtiff refuses.
void WriteFixture(const std::string& path, const FixtureSpec& fixture);

// Libtiff's own decoding of one image to 8-bit RGBA, rows top to bottom.
std::vector<uint32_t> DecodeRgba(const std::string& path, int image, uint32_t* width, uint32_t* height);

// The number of images in the file's top-level chain when libtiff reads every strip or tile of
// every one of them without an error; 0 when it cannot.
int ImagesLibtiffDecodes(const std::string& path);

// A scratch directory removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace csltest
