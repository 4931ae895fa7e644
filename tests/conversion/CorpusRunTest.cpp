// The foreign corpus through the built program, in one `fetchbin run`: every file that libtiff
// decodes gives a PDF that qpdf finds clean, with one page per image of its chain.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <wx/string.h>

#include "tests/common/TestSupport.h"
#include "tests/csl/ExternalTools.h"
#include "tests/csl/TiffFixture.h"

namespace {

namespace fs = std::filesystem;
using csltest::Quote;
using csltest::RunCommand;

// A TIFF file starts with II or MM, its byte-order mark. A file shorter than two bytes fails the
// read and is skipped.
bool HasTiffHeader(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    return in.read(magic, 2) && ((magic[0] == 'I' && magic[1] == 'I') || (magic[0] == 'M' && magic[1] == 'M'));
}

TEST(CorpusRun, EveryFileLibtiffDecodesGivesItsPages)
{
    const wxString corpus = TestEnvironment("FB_CORPUS_DIR");
    if (corpus.empty() || !fs::is_directory(corpus.ToStdString()))
        GTEST_SKIP() << "corpus absent";
    struct Input {
        fs::path path;
        int images;
    };
    std::vector<Input> inputs;
    // Only the real and kinds subfolders are searched, and either may be missing.
    for (const char* part : {"real", "kinds"}) {
        const fs::path root = fs::path(corpus.ToStdString()) / part;
        if (!fs::is_directory(root))
            continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() && HasTiffHeader(entry.path()))
                files.push_back(entry.path());
        // Sorting fixes the order of the inputs, and with it the numbering of the links and the
        // order of the output lines.
        std::sort(files.begin(), files.end());
        // Files with no image libtiff can decode count 0 and are left out.
        for (const fs::path& file : files)
            if (const int images = csltest::ImagesLibtiffDecodes(file.string()))
                inputs.push_back({file, images});
    }
    ASSERT_FALSE(inputs.empty());

    // The filter takes .tif and .tiff only; the corpus names a few otherwise.
    TempFolder folder;
    const fs::path in = fs::path(folder.Path().ToStdString()) / "in", out = fs::path(folder.Path().ToStdString()) / "out";
    fs::create_directories(in);
    std::string command = Quote(std::string(TestEnvironment("FB_BUILD_DIR").utf8_str()) + "/fetchbin") + " run --quiet --out " + Quote(out.string());
    for (size_t i = 0; i < inputs.size(); ++i) {
        const fs::path& path = inputs[i].path;
        // The check is case-sensitive, so a.TIF is linked as a.TIF.tif.
        const std::string extension = path.extension() == ".tif" || path.extension() == ".tiff" ? "" : ".tif";
        // The index prefix keeps equal names from different folders apart.
        const fs::path link = in / (std::to_string(i) + "-" + path.filename().string() + extension);
        fs::create_symlink(path, link);
        command += " " + Quote(link.string());
    }
    const csltest::CommandResult run = RunCommand(command);
    EXPECT_EQ(run.status, 0) << run.output;

    // One line per input, in their order: "name -> out/name.pdf", with a note after a reduced image.
    const std::regex delivered(R"(^.* -> (.*\.pdf)( \(.*\))?$)");
    std::istringstream lines(run.output);
    std::vector<std::string> pdfs;
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, delivered))
            pdfs.push_back(match[1]);
    }
    // Outputs pair with inputs by position, so a missing or extra line would misalign every later
    // check.
    ASSERT_EQ(pdfs.size(), inputs.size()) << run.output;
    int pages = 0;
    for (size_t i = 0; i < inputs.size(); ++i) {
        std::string report;
        EXPECT_TRUE(csltest::QpdfCheckClean(pdfs[i], &report)) << inputs[i].path << "\n" << report;
        EXPECT_EQ(csltest::PdfPageSizes(pdfs[i]).size(), size_t(inputs[i].images)) << inputs[i].path;
        pages += inputs[i].images;
    }
    std::printf("%zu files that libtiff decodes, %d pages\n", inputs.size(), pages);
}

}  // namespace
