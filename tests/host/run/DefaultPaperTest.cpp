// Without saved settings the page is the server's own paper of the filter's default size (A4, else
// the server's first paper), with its exact size and printable area: the same output, byte for
// byte, as naming that paper.
#include <gtest/gtest.h>

#include "../TempFolder.h"
#include "../watch/WatchSupport.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Runs one conversion with --fit and --printable-area plus the given options and returns the PDF's
// bytes; each call writes to its own folder under t, so outputs of several calls do not overwrite
// each other.
std::string Converted(const TempFolder& t, const std::string& out, std::vector<std::string> options)
{
    std::vector<std::string> args = {"run", "--quiet", "--out", (t / out).string(), "--fit", "--printable-area"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(Sample("greyscale-lzw.tif").string());
    const Result r = RunFetchbin(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return ReadText(t / out / "greyscale-lzw.pdf");
}

TEST(DefaultPaper, IsTheServersA4ElseItsFirstPaper)
{
    TempFolder t;
    const std::string byDefault = Converted(t, "default", {});
    ASSERT_FALSE(byDefault.empty());
    // The default and an explicit A4 must give identical bytes, not just the same page size.
    EXPECT_EQ(byDefault, Converted(t, "a4", {"--paper", "A4"}));
    // 595 by 842 points is A4 at 72 points per inch.
    EXPECT_NE(byDefault.find("/MediaBox [0 0 595 842]"), std::string::npos);

    std::string server = ReadText(Sample("server.xml"));
    const size_t a4 = server.find("<PaperName>A4</PaperName>");
    // Cuts the server description from the A4 paper name up to the A3 one, so the first paper left
    // is expected to be A3.
    server.erase(a4, server.find("<PaperName>A3</PaperName>") - a4);
    WriteText(t / "no-a4.xml", server);
    const std::string capabilities = "--capabilities=" + (t / "no-a4.xml").string();
    // With that description the default must equal naming A3 on the same description.
    EXPECT_EQ(Converted(t, "first", {capabilities}), Converted(t, "a3", {capabilities, "--paper", "A3"}));
}

TEST(DefaultPaper, AFreshFetchbinPrintsOnIt)
{
    TempFolder t;
    const fs::path bin = t / "bin";
    // A freshly initialised fetchbin has no saved settings, so its watch must produce the same
    // bytes as a run with --paper A4.
    ASSERT_EQ(RunFetchbin({"init", bin.string()}).status, 0);
    ASSERT_EQ(RunFetchbin({"run", "--quiet", "--out", (t / "a4").string(), "--paper", "A4",
                           Sample("greyscale-lzw.tif").string()})
                  .status,
              0);
    auto watch = StartWatch(bin);
    ASSERT_TRUE(watch->WaitForOutput("watching", 10s)) << watch->Err();
    Drop(Sample("greyscale-lzw.tif"), bin / "greyscale-lzw.tif");
    // The input moved into Done marks the conversion as finished.
    ASSERT_TRUE(Eventually([&] { return fs::exists(bin / "Done/greyscale-lzw.tif"); })) << watch->Out();
    EXPECT_EQ(ReadText(bin / "Done/greyscale-lzw.pdf"), ReadText(t / "a4/greyscale-lzw.pdf"));
    watch->Signal(SIGTERM);
    EXPECT_EQ(watch->Wait(), 0);
}

}  // namespace
