// Damaged input: a negative result from the call that meets the damage, nothing printed, no
// crash or hang, and a file that cannot be read is never "a file of no images".
#include "tests/csl/CslDriver.h"
#include "tests/csl/ExternalTools.h"
#include "tests/csl/HandMadeTiff.h"
#include "tests/csl/TiffFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

using namespace csltest;
namespace fs = std::filesystem;

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A classic TIFF whose header claims width x height 8-bit grey pixels in one strip of a few bytes.
std::string ClaimingHeader(uint32_t width, uint32_t height)
{
    return HandMadeTiff({{256, 4, {width}}, {257, 4, {height}}, {258, 3, {8}}, {259, 3, {1}}, {262, 3, {1}},
                         {273, 4, {kDataStart}}, {278, 4, {height}}, {279, 4, {16}}},
                        std::string(16, '\x55'));
}

// Runs the filter's calls on the file; returns the first negative result, or 0 when every image
// converted. Checks that nothing reached standard error and that a readable file has images.
int ConvertQuietly(const std::string& input, const std::string& output)
{
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const ProbeResult probe = Probe(input);
    int status = probe.status;
    if (status == 0) ADD_FAILURE() << input << ": a file of no images";
    for (int n = 1; status > 0 && n <= probe.status; ++n) status = std::min(0, ConvertImage(input, n, output, CSL_FILE_PDF, false));
    for (int n = 1; probe.status > 0 && n <= probe.status; ++n) ConvertImage(input, n, output + ".ps", CSL_FILE_POSTSCRIPT, false);
    for (int n = 1; probe.status > 0 && n <= probe.status; ++n) ConvertImage(input, n, output + ".tif", CSL_FILE_TIFF, n > 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << input;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << input;
    return status;
}

bool LibtiffReadsWithoutError(const std::string& path)
{
    CommandResult result = RunCommand("tiffinfo -D " + Quote(path));
    return result.status == 0 && result.output.find("rror") == std::string::npos;
}

TEST(DamagedInput, MadeByHandAreRefused)
{
    TempDir dir;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a TIFF", "%PDF-1.4 hello"},
        {"header only", std::string("II*\0", 4)},
        {"offset beyond the end", std::string("II*\0\x40\x42\x0f\0", 8)},
        {"a million by a million", ClaimingHeader(1000000, 1000000)},
        {"zero width", ClaimingHeader(0, 10)},
        {"big-endian garbage", std::string("MM\0*", 4) + std::string(40, '\xff')},
    };
    for (const auto& c : cases) {
        const std::string path = dir.File("damaged.tif");
        WriteBytes(path, c.bytes);
        EXPECT_LT(ConvertQuietly(path, dir.File("out.pdf")), 0) << c.name;
    }
    EXPECT_LT(Probe(dir.File("missing.tif")).status, 0);
}

TEST(DamagedInput, TruncatedFilesAreRefused)
{
    TempDir dir;
    FixtureSpec fixture;
    fixture.width = 120;
    fixture.height = 80;
    fixture.samples = 3;
    fixture.photometric = 2;
    fixture.compression = 5;  // LZW
    fixture.rowsPerStrip = 8;
    const std::string whole = dir.File("whole.tif");
    WriteFixture(whole, fixture);
    const auto size = fs::file_size(whole);
    // libtiff writes the directory last: every cut loses it or strips it points to.
    for (double fraction : {0.1, 0.5, 0.9, 0.99}) {
        const std::string cut = dir.File("cut.tif");
        fs::copy_file(whole, cut, fs::copy_options::overwrite_existing);
        fs::resize_file(cut, uintmax_t(size * fraction));
        EXPECT_LT(ConvertQuietly(cut, dir.File("out.pdf")), 0) << fraction;
    }
}

TEST(DamagedInput, DamagedStripInTheMiddleIsRefused)
{
    // Strips decode on two threads, the odd ones on a helper: damage in either half must fail the
    // conversion. Bytes of all ones are LZW codes beyond the table, which libtiff reports.
    for (uint32_t damaged : {2u, 3u}) {
        TempDir dir;
        FixtureSpec fixture;
        fixture.width = 120;
        fixture.height = 80;
        fixture.compression = 5;  // LZW
        fixture.rowsPerStrip = 8;
        const std::string path = dir.File("damaged.tif");
        WriteFixture(path, fixture);
        TIFF* tiff = TIFFOpen(path.c_str(), "r");
        ASSERT_NE(tiff, nullptr);
        const uint64_t offset = TIFFGetStrileOffset(tiff, damaged);
        const uint64_t count = TIFFGetStrileByteCount(tiff, damaged);
        TIFFClose(tiff);
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(std::streamoff(offset));
        const std::string ones(size_t(count), '\xff');
        file.write(ones.data(), std::streamsize(ones.size()));
        file.close();
        EXPECT_LT(ConvertQuietly(path, dir.File("out.pdf")), 0) << "strip " << damaged;
    }
}

// A fuzzed file is refused, unless libtiff reads all of it without an error (one file only has a
// strip byte count larger than its strip needs): then it converts to a clean PDF.
TEST(DamagedInput, FuzzedCorpusIsRefusedQuietly)
{
    const char* corpus = std::getenv("FB_CORPUS_DIR");
    if (!corpus || !fs::is_directory(fs::path(corpus) / "damaged")) GTEST_SKIP() << "corpus of damaged files absent";
    TempDir dir;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(corpus) / "damaged")) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const std::string out = dir.File("out.pdf");
        fs::remove(out);
        if (ConvertQuietly(entry.path().string(), out) < 0) continue;
        EXPECT_TRUE(LibtiffReadsWithoutError(entry.path().string())) << entry.path();
        EXPECT_TRUE(QpdfCheckClean(out)) << entry.path();
    }
    EXPECT_GT(files, 0);
}

}  // namespace
