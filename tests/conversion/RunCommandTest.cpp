// `fetchbin run`, the demo's command: the built program on the sample TIFFs and on bad input.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <tiffio.h>
#include <wx/filefn.h>

#include "TestTiffs.h"
#include "tests/csl/ExternalTools.h"
#include "tests/common/TestSupport.h"

namespace {

using csltest::CommandResult;
using csltest::RunCommand;

// Converts to UTF-8 before quoting, so a path with non-ASCII characters reaches the command line
// as the same bytes the program will see.
std::string Quoted(const wxString& text)
{
    return csltest::Quote(std::string(text.utf8_str()));
}

CommandResult FetchbinRun(const std::string& arguments)
{
    return RunCommand(Quoted(TestEnvironment("FB_BUILD_DIR") + "/fetchbin") + " run " + arguments);
}

TEST(FetchbinRun, ConvertsTheSamplesIntoPdfs)
{
    TempFolder out;
    const wxString samples = TestEnvironment("FB_SOURCE_DIR") + "/samples";
    const CommandResult run = FetchbinRun("--out " + Quoted(out.Path()) + " " + Quoted(samples) + "/*.tif");
    ASSERT_EQ(run.status, 0) << run.output;
    // Each sample's stem with the page count its PDF must have; multipage-scan is the one whose
    // three images must become three pages.
    for (const auto& [name, pages] : {std::pair{"bilevel-a4-g4", 1}, std::pair{"colour-deflate", 1},
                                      std::pair{"greyscale-lzw", 1}, std::pair{"multipage-scan", 3}}) {
        const wxString pdf = out.File(wxString(name) + ".pdf");
        // The run prints one line per input of the form "<input>.tif -> <output path>", and the
        // output lands in the --out folder under the input's stem with ".pdf".
        EXPECT_NE(run.output.find(std::string(name) + ".tif -> " + std::string(pdf.utf8_str())), std::string::npos)
            << run.output;
        const CommandResult check = RunCommand("qpdf --check " + Quoted(pdf));
        EXPECT_EQ(check.status, 0) << check.output;
        const CommandResult info = RunCommand("pdfinfo " + Quoted(pdf));
        // The spaces match pdfinfo's padding of the "Pages:" field, and the newline keeps a count
        // of 1 from matching 10 or 13.
        EXPECT_NE(info.output.find("Pages:           " + std::to_string(pages) + "\n"), std::string::npos)
            << info.output;
    }
}

// Two ways to fail: a name without a .tif or .tiff ending is rejected before it is read, and a
// TIFF that cannot be read fails with its own name at the head of the reason.
TEST(FetchbinRun, SaysWhatItCouldNotConvert)
{
    TempFolder in;
    const wxString text = in.Write("notes.tif.txt", "not an image");
    const wxString damaged = in.File("damaged.tif");
    WriteDamagedTiff(damaged.ToStdString());
    const CommandResult run = FetchbinRun("--out " + Quoted(in.File("out")) + " " + Quoted(text) + " " + Quoted(damaged));
    // Status 1 means the run finished but some inputs were not converted, unlike the usage errors
    // below, which give 2.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("rejected " + std::string(text.utf8_str()) + ": not a .tif or .tiff file"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("failed " + std::string(damaged.utf8_str()) + ": damaged.tif: "), std::string::npos)
        << run.output;
}

// "Page    2 size: 612 x 792 pts" for every page, as pdfinfo prints them.
std::string PageSizes(const wxString& pdf)
{
    // pdfinfo lists each page's size only when given a page range, and 1 to 99 covers every file
    // these tests write. Each match's capture, such as "612 x 792", is followed by ";".
    const CommandResult info = RunCommand("pdfinfo -f 1 -l 99 " + Quoted(pdf));
    const std::regex line(R"(Page +\d+ size: +(.*) pts)");
    std::string sizes;
    for (auto match = std::sregex_iterator(info.output.begin(), info.output.end(), line);
         match != std::sregex_iterator(); ++match)
        sizes += (*match)[1].str() + ";";
    return sizes;
}

TEST(FetchbinRun, PagesTakeTheirSizeFromTheImages)
{
    TempFolder t;
    const wxString scans = t.File("Scans");
    wxMkdir(scans);
    // Letter at 100 ppi, A4 and A3 at 72 ppi (in whole points), an A5 and an oversize image.
    WriteTestTiff((scans + "/1 letter.tif").ToStdString(), {{850, 1100, 100, 40}});
    WriteTestTiff((scans + "/2 a4.tif").ToStdString(), {{595, 842, 72, 90}});
    WriteTestTiff((scans + "/3 a3.tif").ToStdString(), {{842, 1191, 72, 140}});
    const wxString bin = t.File("bin");
    // init prepares the folder that receives Folder.cfg; the later run with --paper image stores
    // its choice there as PageSize SameAsImage.
    ASSERT_EQ(RunCommand(Quoted(TestEnvironment("FB_BUILD_DIR") + "/fetchbin") + " init " + Quoted(bin)).status, 0);

    // --merge puts the folder's files into one PDF named after the folder with "(Merged)", and the
    // numbered file names fix the expected page order.
    const CommandResult same = FetchbinRun("--quiet --merge --paper image --out " + Quoted(bin) + " " + Quoted(scans));
    ASSERT_EQ(same.status, 0) << same.output;
    EXPECT_EQ(PageSizes(bin + "/Scans(Merged).pdf"), "612 x 792;595 x 842;842 x 1191;");
    // The merged file has a bookmark per file and the job's name as its title.
    const CommandResult outlines = RunCommand("qpdf --json --json-key=outlines " + Quoted(bin + "/Scans(Merged).pdf"));
    std::string titles;
    const std::regex title(R"re("title": "([^"]*)")re");
    for (auto m = std::sregex_iterator(outlines.output.begin(), outlines.output.end(), title); m != std::sregex_iterator(); ++m)
        titles += (*m)[1].str() + ";";
    EXPECT_EQ(titles, "1 letter;2 a4;3 a3;") << outlines.output;
    const CommandResult info = RunCommand("pdfinfo " + Quoted(bin + "/Scans(Merged).pdf"));
    EXPECT_NE(info.output.find("Title:           Scans(Merged)\n"), std::string::npos) << info.output;
    // Written once, with the first page, not again with each file.
    const CommandResult packets = RunCommand("grep -ac 'Subtype /XML' " + Quoted(bin + "/Scans(Merged).pdf"));
    EXPECT_EQ(packets.output, "1\n");
    const CommandResult config = RunCommand("cat " + Quoted(bin + "/Folder.cfg"));
    EXPECT_NE(config.output.find(R"(Key="PageSize" Value="SameAsImage")"), std::string::npos) << config.output;

    const wxString odd = t.File("Odd");
    wxMkdir(odd);
    WriteTestTiff((odd + "/1 a5.tif").ToStdString(), {{420, 595, 72, 60}});
    WriteTestTiff((odd + "/2 oversize.tif").ToStdString(), {{1440, 1920, 72, 200}});
    WriteTestTiff((odd + "/3 landscape letter.tif").ToStdString(), {{1100, 850, 100, 120}});
    // Best fit keeps the A5 image's 420 x 595 points, puts the 1440 x 1920 point oversize image on
    // an 842 x 1191 page, and turns the landscape letter's 11 x 8.5 inches into 792 x 612.
    const CommandResult best = FetchbinRun("--quiet --merge --paper best-fit --out " + Quoted(t.File("best")) + " " +
                                           Quoted(odd));
    ASSERT_EQ(best.status, 0) << best.output;
    EXPECT_EQ(PageSizes(t.File("best") + "/Odd(Merged).pdf"), "420 x 595;842 x 1191;792 x 612;");
}

// Pages of 32-bit floats: the run succeeds and its output's line says which images were reduced.
TEST(FetchbinRun, SaysWhichImagesWereReduced)
{
    TempFolder in;
    const std::string path(in.File("plot.tif").utf8_str());
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tiff, nullptr);
    // Three 4 x 1 pages of 32-bit float grey, each flagged as a page; the last sample holds the
    // page number, so no two pages are equal.
    for (int page = 0; page < 3; ++page) {
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 4u);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 1u);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 32);
        TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        float row[4] = {0, 0.5f, 1, float(page)};
        // libtiff returns 1 when a scanline or a directory is written; TIFFWriteDirectory closes
        // one page and starts the next.
        ASSERT_EQ(TIFFWriteScanline(tiff, row, 0, 0), 1);
        ASSERT_EQ(TIFFWriteDirectory(tiff), 1);
    }
    TIFFClose(tiff);
    const wxString out = in.File("out");
    const CommandResult run = FetchbinRun("--quiet --out " + Quoted(out) + " " + Quoted(in.File("plot.tif")));
    EXPECT_EQ(run.status, 0) << run.output;
    // The reason follows the output path in parentheses, naming the file and the images reduced,
    // here all three as the range 1-3.
    EXPECT_NE(run.output.find("plot.tif -> " + std::string(out.utf8_str()) +
                              "/plot.pdf (plot.tif, images 1-3: 32-bit floating-point samples reduced to 16 bits)\n"),
              std::string::npos)
        << run.output;
}

TEST(FetchbinRun, Usage)
{
    // Usage errors end with status 2 and exactly one line of output, compared whole, so any extra
    // text fails.
    for (const auto& [arguments, reason] :
         {std::pair{"", "fetchbin: run: give at least one file or folder to convert\n"},
          std::pair{"--out", "fetchbin: option --out needs a value\n"},
          std::pair{"--unknown x.tif", "fetchbin: unknown option '--unknown' (see fetchbin help)\n"}}) {
        const CommandResult run = FetchbinRun(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.output, reason);
    }
}

}  // namespace
