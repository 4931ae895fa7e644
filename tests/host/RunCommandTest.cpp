// `fetchbin run` end to end: the built program, the built plug-in, the sample TIFFs, and outputs
// checked with qpdf and Ghostscript.
#include <gtest/gtest.h>

#include <clocale>

#include <regex>

#include "Program.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Samples live in the source tree's samples folder, found through FB_SOURCE_DIR.
fs::path Sample(const std::string& name) { return SourceDir() / "samples" / name; }

// Makes the target's folder first, since copy_file does not create folders.
void CopySample(const fs::path& sample, const fs::path& to)
{
    fs::create_directories(to.parent_path());
    fs::copy_file(sample, to);
}

// Sorted, so comparisons do not depend on the order in which the directory lists its entries.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A PDF passes only if qpdf's structural check exits 0 and Ghostscript renders every page to its
// null device with exit 0 and nothing on standard error.
void ExpectValidPdf(const fs::path& pdf)
{
    const Result qpdf = RunProgram({"/usr/bin/qpdf", "--check", pdf.string()});
    EXPECT_EQ(qpdf.status, 0) << pdf << qpdf.out << qpdf.err;
    const Result gs = RunProgram({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage",
                                  pdf.string()});
    EXPECT_EQ(gs.status, 0) << pdf << gs.out << gs.err;
    EXPECT_EQ(gs.err, "") << pdf;
}

int PageCount(const fs::path& pdf)
{
    // qpdf prints the page count as a bare number, which stoi reads.
    return std::stoi(RunProgram({"/usr/bin/qpdf", "--show-npages", pdf.string()}).out);
}

// tiffinfo prints one "TIFF Directory at offset" header per image, so counting the headers counts
// images; searching again from at + 1 finds each header once.
int ImageCount(const fs::path& tiff)
{
    const std::string info = RunProgram({"/usr/bin/tiffinfo", tiff.string()}).out;
    int count = 0;
    for (size_t at = 0; (at = info.find("TIFF Directory at offset", at)) != std::string::npos; ++at)
        ++count;
    return count;
}

TEST(Run, ConvertsTheSamplesIntoValidPdfs)
{
    TempFolder t;
    // Two jobs at once, so jobs can end in an order other than the input order checked below.
    std::vector<std::string> args = {"run", "--out", (t / "out").string(), "--jobs", "2"};
    const std::vector<std::string> samples = {"bilevel-a4-g4.tif", "colour-deflate.tif", "greyscale-lzw.tif",
                                              "multipage-scan.tif"};
    for (const auto& s : samples)
        args.push_back(Sample(s).string());
    const Result r = RunFetchbin(args);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Each output keeps its input's stem with a .pdf extension.
    EXPECT_EQ(Names(t / "out"), (std::vector<std::string>{"bilevel-a4-g4.pdf", "colour-deflate.pdf",
                                                           "greyscale-lzw.pdf", "multipage-scan.pdf"}));
    for (const auto& name : Names(t / "out"))
        ExpectValidPdf(t / "out" / name);
    // Printed in input order whatever order the jobs end in.
    EXPECT_LT(r.out.find("bilevel-a4-g4.tif ->"), r.out.find("colour-deflate.tif ->"));
    EXPECT_LT(r.out.find("greyscale-lzw.tif ->"), r.out.find("multipage-scan.tif ->"));
    // The summary counts all four outputs.
    EXPECT_NE(r.out.find("4 outputs in "), std::string::npos);
    // Standard error is no terminal here: plain progress lines.
    EXPECT_NE(r.err.find("[4/4] multipage-scan.tif: file 1 of 1, 100%"), std::string::npos) << r.err;
}

TEST(Run, NeverReplacesAnOutputAndNumbersInInputOrder)
{
    TempFolder t;
    // a.tif and a.tiff share the stem a, so both would become a.pdf; the one later on the command
    // line gets " (2)".
    CopySample(Sample("greyscale-lzw.tif"), t / "a.tif");
    CopySample(Sample("colour-deflate.tif"), t / "a.tiff");
    const std::string out = (t / "out").string();
    ASSERT_EQ(RunFetchbin({"run", "--quiet", "--jobs", "2", "--out", out, (t / "a.tif").string(),
                           (t / "a.tiff").string()}).status, 0);
    const std::string first = ReadText(t / "out/a.pdf");
    // The second run finds a.pdf and a (2).pdf taken and writes a (3).pdf rather than replacing
    // either.
    const Result again = RunFetchbin({"run", "--quiet", "--out", out, (t / "a.tif").string()});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(Names(t / "out"), (std::vector<std::string>{"a (2).pdf", "a (3).pdf", "a.pdf"}));
    // The first output keeps its bytes after the second run.
    EXPECT_EQ(ReadText(t / "out/a.pdf"), first);
    EXPECT_EQ(ReadText(t / "out/a (3).pdf"), first);  // the same input converts the same way
    EXPECT_NE(ReadText(t / "out/a (2).pdf"), first);  // a.tiff, second on the command line
    EXPECT_NE(again.out.find("a.tif -> " + out + "/a (3).pdf"), std::string::npos) << again.out;
}

TEST(Run, ADamagedTiffFailsAloneSayingWhyAndATextFileIsRejected)
{
    TempFolder t;
    const std::string good = ReadText(Sample("greyscale-lzw.tif"));
    // A file cut to a third of a valid TIFF fails libtiff's reading outright.
    WriteText(t / "in/damaged.tif", good.substr(0, good.size() / 3));
    // The sample's twelfth LZW strip starts at byte 10146: codes of all ones are out of its table.
    std::string badStrip = good;
    // Overwrites 190 bytes inside the twelfth strip with 0xFF, so the header still reads and the
    // failure comes only when that strip is decoded.
    badStrip.replace(10156, 190, std::string(190, '\xff'));
    WriteText(t / "in/bad-strip.tif", badStrip);
    // A .txt input is rejected by its extension, not converted.
    WriteText(t / "in/notes.txt", "not an image");
    CopySample(Sample("greyscale-lzw.tif"), t / "in/good.tif");
    const Result r = RunFetchbin({"run", "--out", (t / "out").string(), (t / "in/damaged.tif").string(),
                                  (t / "in/notes.txt").string(), (t / "in/good.tif").string(),
                                  (t / "in/bad-strip.tif").string()});
    // Exit status 1: jobs failed, yet the good input still produced its PDF, unlike the refusals
    // below, which exit with 2 and write nothing.
    EXPECT_EQ(r.status, 1);
    // The message gives the input path, then the file name and libtiff's reason in parentheses.
    EXPECT_NE(r.out.find("failed " + (t / "in/damaged.tif").string() + ": damaged.tif: not a TIFF that libtiff can read ("),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("failed " + (t / "in/bad-strip.tif").string() +
                         ": bad-strip.tif, image 1: strip 12 is damaged (Using code not yet in table)\n"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("rejected " + (t / "in/notes.txt").string() + ": not a .tif or .tiff file"),
              std::string::npos) << r.out;
    // Progress ends a failed job with "failed", never with 100%.
    EXPECT_NE(r.err.find("] bad-strip.tif: file 1 of 1, failed\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("] bad-strip.tif: file 1 of 1, 100%"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("] good.tif: file 1 of 1, 100%\n"), std::string::npos) << r.err;
    // Only the good input gives an output; failed and rejected inputs leave nothing in the output
    // folder.
    EXPECT_EQ(Names(t / "out"), std::vector<std::string>{"good.pdf"});
    ExpectValidPdf(t / "out/good.pdf");
    EXPECT_EQ(Names(t / "in").size(), 4u);  // inputs are never touched
}

TEST(Run, AHiddenInputNamedOnTheCommandLineIsConvertedLikeAnyOther)
{
    TempFolder t;
    // The leading dot makes the file hidden; when it is named explicitly it is still converted,
    // and its output keeps the dot.
    CopySample(Sample("greyscale-lzw.tif"), t / ".scan.tif");
    const Result r = RunFetchbin({"run", "--quiet", "--out", (t / "out").string(), (t / ".scan.tif").string()});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(Names(t / "out"), std::vector<std::string>{".scan.pdf"});
    ExpectValidPdf(t / "out/.scan.pdf");
}

TEST(Run, MergesAFolderAndWritesPostScriptAndPassesTiffThrough)
{
    TempFolder t;
    CopySample(Sample("bilevel-a4-g4.tif"), t / "Scans/1.tif");
    CopySample(Sample("multipage-scan.tif"), t / "Scans/2.tif");
    const std::string folder = (t / "Scans").string();
    // The folder's name with (Merged) names the single merged output.
    ASSERT_EQ(RunFetchbin({"run", "--quiet", "--merge", "--out", (t / "merged").string(), folder + "/"}).status, 0);
    EXPECT_EQ(Names(t / "merged"), std::vector<std::string>{"Scans(Merged).pdf"});
    ExpectValidPdf(t / "merged/Scans(Merged).pdf");
    // Each image becomes its own page, so the merged page count equals the images in both inputs
    // together.
    EXPECT_EQ(PageCount(t / "merged/Scans(Merged).pdf"), ImageCount(t / "Scans/1.tif") + ImageCount(t / "Scans/2.tif"));

    // Without --merge, each TIFF in the folder becomes its own PostScript file.
    ASSERT_EQ(RunFetchbin({"run", "--quiet", "--output", "ps", "--out", (t / "ps").string(), folder}).status, 0);
    EXPECT_EQ(Names(t / "ps"), (std::vector<std::string>{"1.ps", "2.ps"}));
    for (const char* ps : {"1.ps", "2.ps"}) {
        const Result gs = RunProgram({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage",
                                      (t / "ps" / ps).string()});
        // PostScript outputs are checked only by Ghostscript rendering them.
        EXPECT_EQ(gs.status, 0) << gs.err;
    }

    ASSERT_EQ(RunFetchbin({"run", "--quiet", "--output", "tiff", "--out", (t / "tiff").string(), folder}).status, 0);
    EXPECT_EQ(Names(t / "tiff"), (std::vector<std::string>{"1.tif", "2.tif"}));
    // With TIFF output, a TIFF input is copied through byte for byte.
    EXPECT_EQ(ReadText(t / "tiff/2.tif"), ReadText(t / "Scans/2.tif"));
}

TEST(Run, ThePreflightWarnsOfCoarseOrCutImagesAndStrictFailsTheirJob)
{
    TempFolder t;
    const std::string scan = Sample("greyscale-lzw.tif").string();  // 100 ppi
    const std::string coarse = "warning greyscale-lzw.tif, image 1: 100 ppi on the page, below the minimum of 150 ppi\n";
    // By default the coarse image only warns: exit 0, and the PDF is written.
    const Result warned = RunFetchbin({"run", "--quiet", "--out", (t / "warn").string(), scan});
    EXPECT_EQ(warned.status, 0) << warned.err;
    EXPECT_NE(warned.out.find(coarse), std::string::npos) << warned.out;
    EXPECT_EQ(Names(t / "warn"), std::vector<std::string>{"greyscale-lzw.pdf"});

    // Strict turns the same finding into a failed job, with code -1008 in the message and no
    // output.
    const Result strict = RunFetchbin({"run", "--quiet", "--preflight", "strict", "--out", (t / "strict").string(), scan});
    EXPECT_EQ(strict.status, 1);
    EXPECT_NE(strict.out.find("failed " + scan + ": PDF preflight failed (-1008): greyscale-lzw.tif, image 1: 100 "
                              "ppi on the page, below the minimum of 150 ppi\n"),
              std::string::npos)
        << strict.out;
    EXPECT_TRUE(Names(t / "strict").empty());

    // Lowering the minimum to the image's own 100 ppi leaves nothing to warn about, even under
    // strict.
    const Result lower = RunFetchbin({"run", "--quiet", "--min-resolution", "100", "--preflight", "strict", "--out",
                                      (t / "lower").string(), scan});
    EXPECT_EQ(lower.status, 0) << lower.out;
    EXPECT_EQ(lower.out.find("warning"), std::string::npos) << lower.out;

    // The page cuts off what does not fit: A5 holds less than the A4 scan, even at its centre.
    const Result cut = RunFetchbin({"run", "--quiet", "--min-resolution", "0", "--paper", "A5", "--out",
                                    (t / "cut").string(), Sample("multipage-scan.tif").string()});
    EXPECT_EQ(cut.status, 0);
    EXPECT_NE(cut.out.find("warning multipage-scan.tif, image 1: cut off by the page: 30.9 mm at the left, 30.9 mm at "
                           "the right, 43.6 mm at the top, 43.6 mm at the bottom\n"),
              std::string::npos)
        << cut.out;

    // A Folder.cfg given as settings brings its fetchbin's minimum.
    WriteText(t / "Folder.cfg", "<Fetchbin><FilterSetting><KYV.TIFF.1><UI><OUTPUTFILETYPETIFF>0</OUTPUTFILETYPETIFF></UI>"
                                "</KYV.TIFF.1></FilterSetting><PreflightSettings><Preflight Key=\"MinimumResolution\" "
                                "Value=\"300\"/></PreflightSettings></Fetchbin>");
    // --settings takes a whole Folder.cfg, and the preflight minimum inside it raises the
    // threshold named in the warning to 300.
    const Result fromConfig = RunFetchbin({"run", "--quiet", "--settings", (t / "Folder.cfg").string(), "--out",
                                           (t / "config").string(), Sample("bilevel-a4-g4.tif").string()});
    EXPECT_NE(fromConfig.out.find("below the minimum of 300 ppi"), std::string::npos) << fromConfig.out << fromConfig.err;
}

TEST(Run, SpeaksTheUsersLanguageAndTheFilterItsOwn)
{
    // setlocale here only tests whether the German locale is installed; this process goes back to
    // C right away, and German reaches only fetchbin, through LC_ALL.
    if (!std::setlocale(LC_MESSAGES, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is missing: run scripts/setup test";
    std::setlocale(LC_MESSAGES, "C");
    TempFolder t;
    const Result r = RunFetchbin({"run", "--quiet", "--out", (t / "out").string(), Sample("greyscale-lzw.tif").string()},
                                 {"LC_ALL=de_DE.UTF-8"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Warnung greyscale-lzw.tif, Bild 1: 100 ppi auf der Seite, unter dem Minimum von 150 ppi\n"),
              std::string::npos)
        << r.out;
    // The bytes \xC3\xA4 are ä in UTF-8, as the child's German catalogue writes it.
    EXPECT_NE(r.out.find("1 Ausgabe in " + (t / "out").string() + ", 0 Eingaben abgewiesen, 0 Auftr\xC3\xA4ge "
                         "fehlgeschlagen\n"),
              std::string::npos)
        << r.out;
}

TEST(Run, CarriesThePageSizeIntoTheOutputFoldersFolderConfig)
{
    TempFolder t;
    // init makes a fetchbin folder whose Folder.cfg has no page size yet.
    ASSERT_EQ(RunFetchbin({"init", (t / "bin").string()}).status, 0);
    const std::string before = ReadText(t / "bin/Folder.cfg");
    EXPECT_EQ(before.find("PageSize"), std::string::npos);
    // A run with --paper into an existing fetchbin writes the chosen paper into that fetchbin's
    // Folder.cfg.
    const Result r = RunFetchbin({"run", "--quiet", "--paper", "A4", "--out", (t / "bin").string(),
                                  Sample("greyscale-lzw.tif").string()});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string after = ReadText(t / "bin/Folder.cfg");
    EXPECT_TRUE(std::regex_search(after, std::regex(R"(Key="PageSize" Value="A4")"))) << after;
    // The output lands beside the entries init made, and nothing else is added.
    EXPECT_EQ(Names(t / "bin"), (std::vector<std::string>{"Done", "Fail", "Folder.cfg", "ServerCapabilities.xml",
                                                          "Work", "greyscale-lzw.pdf"}));
}

TEST(Run, RefusesAnOutputFolderWhoseFolderConfigIsBeyondTheXmlLimit)
{
    TempFolder t;
    ASSERT_EQ(RunFetchbin({"init", (t / "bin").string()}).status, 0);
    std::string padded = ReadText(t / "bin/Folder.cfg");
    // 3u << 20 is 3,145,728 spaces, placed before the last closing tag so the document stays well
    // formed but exceeds the 2 MB limit.
    padded.insert(padded.rfind("</"), std::string(3u << 20, ' '));
    WriteText(t / "bin/Folder.cfg", padded);
    const Result r = RunFetchbin({"run", "--quiet", "--paper", "A4", "--out", (t / "bin").string(),
                                  Sample("greyscale-lzw.tif").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Folder.cfg: 3.0 MB, more than the 2 MB limit for an XML document"), std::string::npos) << r.err;
    // The refusal leaves Folder.cfg exactly as it was written.
    EXPECT_EQ(ReadText(t / "bin/Folder.cfg"), padded);
}

TEST(Run, MergingIntoPostScriptIsNeverASilentSuccess)
{
    TempFolder t;
    WriteText(t / "ps-merge.xml",
              "<UI><COMBINEALLFILES>1</COMBINEALLFILES><OUTPUTFILETYPEPS>1</OUTPUTFILETYPEPS>"
              "<OUTPUTFILETYPETIFF>0</OUTPUTFILETYPETIFF></UI>");
    // The settings ask both to combine files and to write PostScript, a combination the run must
    // refuse.
    const Result r = RunFetchbin({"run", "--settings", (t / "ps-merge.xml").string(), "--out",
                                  (t / "out").string(), Sample("greyscale-lzw.tif").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("merge files into PostScript"), std::string::npos) << r.err;
    // The refusal comes before the output folder is made.
    EXPECT_FALSE(fs::exists(t / "out"));
}

// One refused command line: its test name, the arguments that follow run --out, and part of the
// expected error.
struct BadInput {
    const char* name;
    std::vector<std::string> args;  // {out} and {tmp} stand for the test's folders
    const char* message;
};

class RunRefuses : public testing::TestWithParam<BadInput> {};

TEST_P(RunRefuses, WithExitTwoAndNothingWritten)
{
    TempFolder t;
    WriteText(t / "notxml.xml", "this is not XML");
    WriteText(t / "noui.xml", "<Fetchbin/>");
    WriteText(t / "fake.so", "not a library");
    CopySample(Sample("greyscale-lzw.tif"), t / "in.tif");
    std::vector<std::string> args = {"run", "--out", (t / "out").string()};
    // In each argument, the first {tmp} becomes the temporary folder and the first {build} the
    // build folder; token[1] tells the two tokens apart.
    for (std::string a : GetParam().args) {
        for (const char* token : {"{tmp}", "{build}"}) {
            const auto at = a.find(token);
            if (at != std::string::npos)
                a.replace(at, std::string(token).size(), token[1] == 't' ? t.Path().string() : BuildDir().string());
        }
        args.push_back(a);
    }
    const Result r = RunFetchbin(args);
    // Every refusal exits with 2, prints exactly one line on standard error and never creates the
    // output folder.
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(t / "out"));
}

// Each case's name field becomes the test's name; noui.xml serves both as settings without UI and
// as capabilities lacking the needed feature.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunRefuses,
    testing::Values(
        BadInput{"missing_input", {"{tmp}/nowhere.tif"}, "nowhere.tif: no such file or folder"},
        BadInput{"unknown_paper", {"--paper", "B5", "{tmp}/in.tif"}, "no paper 'B5' (valid: A4, A3, A5, Letter"},
        BadInput{"unreadable_capabilities", {"--capabilities", "{tmp}/notxml.xml", "{tmp}/in.tif"},
                 "notxml.xml: not an XML document"},
        BadInput{"missing_capabilities", {"--capabilities", "{tmp}/none.xml", "{tmp}/in.tif"}, "none.xml: no such file"},
        BadInput{"unreadable_settings", {"--settings", "{tmp}", "{tmp}/in.tif"}, ": not a file"},
        BadInput{"settings_without_ui", {"--settings", "{tmp}/noui.xml", "{tmp}/in.tif"}, "holds no \"UI\" element"},
        BadInput{"size_out_of_range", {"--size", "2000x100mm", "{tmp}/in.tif"}, "2000mm is out of range (5mm - 1220mm)"},
        BadInput{"merged_postscript", {"--merge", "--output", "ps", "{tmp}/in.tif"}, "--merge works with --output pdf"},
        BadInput{"not_a_library", {"--plugin", "{tmp}/fake.so", "{tmp}/in.tif"}, "cannot use the plug-in"},
        BadInput{"missing_export", {"--plugin", "{build}/libkyvcsl.so", "{tmp}/in.tif"},
                 "is not a fetchbin filter plug-in: "},
        BadInput{"server_without_feature", {"--capabilities", "{tmp}/noui.xml", "{tmp}/in.tif"},
                 "does not offer GA2_FETCHBINS, which the TIFF filter requires"}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// The friendly options set exactly the keys the panel would: the same job with the panel's keys
// given by --set gives the same bytes.
struct Equivalence {
    const char* name;
    // Friendly options, appended after the input.
    std::vector<std::string> friendly;
    // The panel's keys, each passed as --set KEY=VALUE.
    std::vector<std::string> keys;
};

class FriendlyOptions : public testing::TestWithParam<Equivalence> {};

TEST_P(FriendlyOptions, GiveTheSameOutputAsThePanelsKeys)
{
    TempFolder t;
    const std::string input = Sample("multipage-scan.tif").string();
    std::vector<std::string> a = {"run", "--quiet", "--out", (t / "a").string(), input};
    a.insert(a.end(), GetParam().friendly.begin(), GetParam().friendly.end());
    std::vector<std::string> b = {"run", "--quiet", "--out", (t / "b").string(), input};
    for (const auto& key : GetParam().keys) {
        b.push_back("--set");
        b.push_back(key);
    }
    // Run a uses the friendly options and run b the raw keys; both must succeed.
    ASSERT_EQ(RunFetchbin(a).status, 0);
    ASSERT_EQ(RunFetchbin(b).status, 0);
    ASSERT_EQ(Names(t / "a"), Names(t / "b"));
    // The input is one multipage file, so the first name is the one output compared.
    const std::string output = Names(t / "a").front();
    EXPECT_EQ(ReadText(t / "a" / output), ReadText(t / "b" / output)) << output;
    // And the options change something: the default job differs.
    ASSERT_EQ(RunFetchbin({"run", "--quiet", "--out", (t / "c").string(), input}).status, 0);
    // In the postscript case the default run writes a .pdf where a holds a .ps, so the names
    // differ and the byte check is skipped.
    if (Names(t / "c") == Names(t / "a")) {
        EXPECT_NE(ReadText(t / "a" / output), ReadText(t / "c" / output));
    }
}

// The A3 case gives the page as 842 by 1191 points, with a 12-point printable-area margin on each
// side: 842 − 12 = 830 and 1191 − 12 = 1179.
INSTANTIATE_TEST_SUITE_P(
    Cases, FriendlyOptions,
    testing::Values(
        Equivalence{"landscape_fit_top_right",
                    {"--landscape", "--fit", "--position", "top-right"},
                    {"ORIENTATIONPOTRAIT=0", "ORIENTATIONLANDSCAPE=1", "IMAGEPOSITION=Top Right", "ORIGINALSIZE=0",
                     "CUSTOMSIZE=0", "FORCERESOLUTION=0", "FORCEAUTOSCALE=1", "FITTOPAGE=1", "SHRINKTOFIT=0",
                     "SCALETOPRINT=0"}},
        Equivalence{"a3_shrink_to_printable_area_auto_rotate",
                    {"--paper", "A3", "--shrink", "--printable-area", "--auto-rotate"},
                    {"DEFAULTPAGESIZE=A3", "CUSTOMPAGESIZE=0", "FORCEPAGESIZEX=842.000000",
                     "FORCEPAGESIZEY=1191.000000", "IMAGEEABLESIZELLX=12.000000", "IMAGEEABLESIZELLY=12.000000",
                     "IMAGEEABLESIZEURX=830.000000", "IMAGEEABLESIZEURY=1179.000000", "AUTOROTATE=1",
                     "FORCEAUTOSCALE=1", "SHRINKTOFIT=1", "SCALETOPRINT=1"}},
        Equivalence{"width_kept_in_inches",
                    {"--size", "4xin", "--keep-proportions", "--position", "bottom-left"},
                    {"CUSTOMSIZE=1", "CONTRAINPROPORTION=1", "ORIGINALWIDTHOPTION=1", "ORIGINALWIDTH=4",
                     "ORIGINALWIDTHUNIT=inch", "IMAGEPOSITION=Bottom Left"}},
        Equivalence{"resolution_per_cm", {"--resolution", "40ppcm"},
                    {"FORCERESOLUTION=1", "RESOLUTION=40", "RESOLUTIONUNIT=pixels/cm"}},
        Equivalence{"postscript", {"--output", "ps", "--size", "100x150"},
                    {"OUTPUTFILETYPEPS=1", "OUTPUTFILETYPEPDF=0", "CUSTOMSIZE=1", "CONTRAINPROPORTION=0",
                     "ORIGINALWIDTH=100", "ORIGINALWIDTHUNIT=mm", "ORIGINALHEIGHT=150", "ORIGINALHEIGHTUNIT=mm"}}),
    [](const testing::TestParamInfo<Equivalence>& info) { return std::string(info.param.name); });

}  // namespace
