// TIFF output: a merged TIFF is named after its folder, as a merged PDF is, so two folders give
// two names; page and image size options, which TIFF output cannot apply, are refused.
#include <gtest/gtest.h>

#include "../TempFolder.h"
#include "../watch/WatchSupport.h"

namespace fs = std::filesystem;

namespace {

// Two folders with --merge give two TIFFs, one per folder; Names sorts, so Faxes comes first.
TEST(MergedTiff, IsNamedAfterItsFolder)
{
    TempFolder t;
    CopySample(Sample("greyscale-lzw.tif"), t / "Scans/1.tif");
    CopySample(Sample("colour-deflate.tif"), t / "Scans/2.tif");
    CopySample(Sample("bilevel-a4-g4.tif"), t / "Faxes/1.tif");
    const Result r = RunFetchbin({"run", "--quiet", "--merge", "--output", "tiff", "--out", (t / "out").string(),
                                  (t / "Scans").string(), (t / "Faxes").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Names(t / "out"), (std::vector<std::string>{"Faxes(Merged).tiff", "Scans(Merged).tiff"}));
    EXPECT_NE(r.out.find("Scans(Merged) -> " + (t / "out/Scans(Merged).tiff").string()), std::string::npos) << r.out;
    // Each page of the merged TIFF is one directory in tiffinfo's listing; Scans holds two inputs,
    // so two are expected.
    const Result info = RunProgram({"/usr/bin/tiffinfo", (t / "out/Scans(Merged).tiff").string()});
    EXPECT_EQ(info.status, 0) << info.err;
    size_t directories = 0;
    // After each hit the search resumes one past it, so every occurrence is counted once.
    for (size_t at = 0; (at = info.out.find("TIFF Directory", at)) != std::string::npos; ++at)
        ++directories;
    EXPECT_EQ(directories, 2u) << info.out;
}

TEST(TiffOutput, RefusesPageAndSizeOptions)
{
    TempFolder t;
    // A settings file that selects TIFF output, so the landscape case is refused without --output
    // on the command line.
    WriteText(t / "tiff.xml", "<UI><OUTPUTFILETYPETIFF>1</OUTPUTFILETYPETIFF></UI>");
    const std::string input = Sample("greyscale-lzw.tif").string(), out = "--out=" + (t / "out").string();
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--output", "tiff", "--fit", "--paper", "A4"}, "--paper does not apply to TIFF output"},
        {{"--output", "tiff", "--resolution", "300"}, "--resolution does not apply to TIFF output"},
        {{"--settings", (t / "tiff.xml").string(), "--landscape"}, "--landscape does not apply to TIFF output"},
    };
    for (const auto& [options, message] : cases) {
        // The = form of --out keeps it to a single argument.
        std::vector<std::string> args = {"run", out};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(input);
        const Result r = RunFetchbin(args);
        EXPECT_EQ(r.status, 2) << message;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        // The refusal comes before any output folder is created.
        EXPECT_FALSE(fs::exists(t / "out")) << message;
    }
    // --original is not among the refused options and converts with TIFF output.
    EXPECT_EQ(RunFetchbin({"run", "--quiet", out, "--output", "tiff", "--original", input}).status, 0);
}

}  // namespace
