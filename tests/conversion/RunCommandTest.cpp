// `fetchbin run`, the demo's command: the built program on the sample TIFFs and on bad input.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "TestTiffs.h"
#include "tests/csl/ExternalTools.h"
#include "tests/common/TestSupport.h"

namespace {

using csltest::CommandResult;
using csltest::RunCommand;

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
    for (const auto& [name, pages] : {std::pair{"bilevel-letter-g4", 1}, std::pair{"colour-deflate", 1},
                                      std::pair{"greyscale-lzw", 1}, std::pair{"multipage-scan", 3}}) {
        const wxString pdf = out.File(wxString(name) + ".pdf");
        EXPECT_NE(run.output.find(std::string(name) + ".tif -> " + std::string(pdf.utf8_str())), std::string::npos)
            << run.output;
        const CommandResult check = RunCommand("qpdf --check " + Quoted(pdf));
        EXPECT_EQ(check.status, 0) << check.output;
        const CommandResult info = RunCommand("pdfinfo " + Quoted(pdf));
        EXPECT_NE(info.output.find("Pages:           " + std::to_string(pages) + "\n"), std::string::npos)
            << info.output;
    }
}

TEST(FetchbinRun, SaysWhatItCouldNotConvert)
{
    TempFolder in;
    const wxString text = in.Write("notes.tif.txt", "not an image");
    const wxString damaged = in.File("damaged.tif");
    WriteDamagedTiff(damaged.ToStdString());
    const CommandResult run = FetchbinRun("--out " + Quoted(in.File("out")) + " " + Quoted(text) + " " + Quoted(damaged));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("rejected " + std::string(text.utf8_str()) + ": not a .tif or .tiff file"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("failed damaged.tif: Filter conversion failed (-1003)"), std::string::npos)
        << run.output;
}

TEST(FetchbinRun, Usage)
{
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
