// Jobs driven through the filter object into the real kyvcsl, their outputs checked with
// independent tools: qpdf, poppler's pdfinfo and pdfimages, Ghostscript, libtiff.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include "TestTiffs.h"
#include "tests/csl/ExternalTools.h"
#include "tests/common/TestSupport.h"
#include "tests/tiff/TestFilter.h"
#include "tiff/ErrorText.h"

namespace {

using csltest::CommandResult;
using csltest::RunCommand;

bool HasTool(const char* name)
{
    // command -v exits with 0 only when the shell finds the tool.
    return RunCommand(std::string("command -v ") + name).status == 0;
}

std::string Quoted(const wxString& path)
{
    // Converting to UTF-8 first keeps non-ASCII names intact on the command line.
    return csltest::Quote(std::string(path.utf8_str()));
}

// The widths of the images on each page, in page order, as poppler lists them.
std::vector<int> ImageWidths(const wxString& pdf)
{
    const CommandResult list = RunCommand("pdfimages -list " + Quoted(pdf));
    std::vector<int> widths;
    std::istringstream lines(list.output);
    std::string line;
    while (std::getline(lines, line)) {
        int page = 0, number = 0, width = 0;
        char type[32];
        // Only lines whose first four fields parse as page, number, type and width, with type
        // image, are counted. The header and rule lines fail the scan, and other types such as
        // soft masks are left out. %31s keeps the type within its 32-byte buffer.
        if (std::sscanf(line.c_str(), "%d %d %31s %d", &page, &number, type, &width) == 4 &&
            std::string(type) == "image")
            widths.push_back(width);
    }
    return widths;
}

void ExpectValidPdf(const wxString& pdf, int pages)
{
    const CommandResult check = RunCommand("qpdf --check " + Quoted(pdf));
    EXPECT_EQ(check.status, 0) << check.output;
    const CommandResult info = RunCommand("pdfinfo " + Quoted(pdf));
    // The match includes the newline so that a count of 3 does not also match 30.
    EXPECT_NE(info.output.find("Pages:           " + std::to_string(pages) + "\n"), std::string::npos)
        << info.output;
}

// Without OUTPUTFILETYPETIFF the filter writes TIFF, as the TIFF tests below show, so the PDF and
// PostScript fragments set it to 0.
const char* const pdfOutput = "<OUTPUTFILETYPETIFF>0</OUTPUTFILETYPETIFF>";
const char* const postScriptOutput = "<OUTPUTFILETYPETIFF>0</OUTPUTFILETYPETIFF><OUTPUTFILETYPEPS>1</OUTPUTFILETYPEPS>";
const char* const merged = "<COMBINEALLFILES>1</COMBINEALLFILES>";

class EndToEnd : public testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP in SetUp skips the test body, so a missing tool gives a skipped test rather
        // than a failure.
        for (const char* tool : {"qpdf", "pdfinfo", "pdfimages", "gs", "tiffinfo"})
            if (!HasTool(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/setup test installs it)";
    }

    void Load(const std::string& settings)
    {
        LoadJobSettingsFromText(filter, "<Settings><UI>" + settings + "</UI></Settings>");
    }

    // One job per file, as a host submits single files.
    JobVector& FileJobs(std::initializer_list<wxString> files)
    {
        wxArrayString list, unused, rejected;
        for (const wxString& file : files)
            list.push_back(file);
        // rejected must stay empty; the jobs are kept in owned, and the returned reference points
        // there.
        filter.CollectJobsFromFiles(list, unused, rejected, owned.jobs);
        EXPECT_TRUE(rejected.empty());
        return owned.jobs;
    }

    int Process(const ReadyToProcessJobInfo& job, wxString& outputName)
    {
        return filter.ProcessJob(nullptr, job, out.Path(), outputName, nullptr);
    }

    // The names of the files in the output folder, sorted.
    std::vector<wxString> OutputFiles()
    {
        wxArrayString files;
        wxDir::GetAllFiles(out.Path(), &files, wxEmptyString, wxDIR_FILES);
        std::vector<wxString> names;
        for (const wxString& file : files)
            names.push_back(wxFileName(file).GetFullName());
        // Sorted because wxDir gives no defined order.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder in, out;
    TIFF filter;
    OwnedJobs owned;
};

TEST_F(EndToEnd, AThreeImageTiffGivesOnePdfOfThreePages)
{
    const wxString input = in.File("three.tif");
    // pdfimages lists each image's width, which must come out as 100, 200 and 300 in page order.
    WriteTestTiff(input.ToStdString(), {{100, 80, 72, 0}, {200, 100, 150, 128}, {300, 120, 0, 255}});
    Load(pdfOutput);
    wxString name;
    EXPECT_EQ(Process(*FileJobs({input})[0], name), FB_OK);
    EXPECT_EQ(name, "three.pdf");
    ExpectValidPdf(out.File("three.pdf"), 3);
    EXPECT_EQ(ImageWidths(out.File("three.pdf")), (std::vector<int>{100, 200, 300}));
}

TEST_F(EndToEnd, AMergedFolderGivesOnePdfWithEveryImageInOrder)
{
    const wxString scans = in.File("Scans");
    wxFileName::Mkdir(scans);
    // b.tif is written first, yet the pages come out as 100, 200, 300, so the merge follows file
    // names, not creation order.
    WriteTestTiff((scans + "/b.tif").ToStdString(), {{300, 90, 72, 10}});
    WriteTestTiff((scans + "/a.tif").ToStdString(), {{100, 90, 72, 20}, {200, 90, 72, 30}});
    Load(std::string(pdfOutput) + merged);
    wxArrayString rejected;
    filter.CollectJobsFromFolder(scans, rejected, owned.jobs);
    ASSERT_EQ(owned.jobs.size(), 1u);
    wxString name;
    EXPECT_EQ(Process(*owned.jobs[0], name), FB_OK);
    EXPECT_EQ(name, "Scans(Merged).pdf");
    ExpectValidPdf(out.File("Scans(Merged).pdf"), 3);
    EXPECT_EQ(ImageWidths(out.File("Scans(Merged).pdf")), (std::vector<int>{100, 200, 300}));
    // Merging leaves no per-file outputs beside the merged one.
    EXPECT_EQ(OutputFiles().size(), 1u);
}

TEST_F(EndToEnd, AMergedTiffJobGivesMergedTiffWithEveryImage)
{
    const wxString scans = in.File("Scans");
    wxFileName::Mkdir(scans);
    WriteTestTiff((scans + "/a.tif").ToStdString(), {{100, 90, 72, 20}, {200, 90, 0, 30}});
    WriteTestTiff((scans + "/b.tif").ToStdString(), {{300, 90, 300, 10}});
    Load(merged);
    wxArrayString rejected;
    filter.CollectJobsFromFolder(scans, rejected, owned.jobs);
    ASSERT_EQ(owned.jobs.size(), 1u);
    wxString name;
    EXPECT_EQ(Process(*owned.jobs[0], name), FB_OK);
    EXPECT_EQ(name, "MergedTIFF.tiff");

    const wxString merged = out.File("MergedTIFF.tiff");
    // tiffinfo -D reads every image's data, so a broken image would fail the command.
    const CommandResult info = RunCommand("tiffinfo -D " + Quoted(merged));
    EXPECT_EQ(info.status, 0) << info.output;
    EXPECT_EQ(ImageWidthsOfTiff(merged.ToStdString()), (std::vector<uint32_t>{100, 200, 300}));
}

TEST_F(EndToEnd, TiffOutputWithoutMergingConvertsNothing)
{
    const wxString input = in.File("scan.tif");
    WriteTestTiff(input.ToStdString(), {{100, 80, 72, 0}});
    Load("");
    wxString name;
    // The job succeeds under the input's own name but writes nothing.
    EXPECT_EQ(Process(*FileJobs({input})[0], name), FB_OK);
    EXPECT_EQ(name, "scan.tif");
    EXPECT_TRUE(OutputFiles().empty());
}

TEST_F(EndToEnd, PostScriptGivesOneFilePerInputThatGhostscriptRenders)
{
    const wxString first = in.File("first.tif"), second = in.File("second.tiff");
    WriteTestTiff(first.ToStdString(), {{100, 80, 72, 0}, {120, 80, 72, 90}});
    WriteTestTiff(second.ToStdString(), {{60, 60, 0, 200}});
    Load(postScriptOutput);
    wxString name;
    for (ReadyToProcessJobInfo* job : FileJobs({first, second}))
        EXPECT_EQ(Process(*job, name), FB_OK);
    // name holds the last job's output name.
    EXPECT_EQ(name, "second.ps");
    EXPECT_EQ(OutputFiles(), (std::vector<wxString>{"first.ps", "second.ps"}));
    for (const auto& [file, pages] : {std::pair{"first.ps", 2}, std::pair{"second.ps", 1}}) {
        // The bbox device prints one %%BoundingBox line per page it renders, so counting those
        // lines counts pages.
        const CommandResult render = RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + Quoted(out.File(file)));
        EXPECT_EQ(render.status, 0) << file << render.output;
        EXPECT_EQ(render.output.find("Error"), std::string::npos) << render.output;
        size_t boxes = 0;
        // Searching again from one past each match counts every occurrence.
        for (size_t at = 0; (at = render.output.find("%%BoundingBox", at)) != std::string::npos; ++at)
            ++boxes;
        EXPECT_EQ(boxes, static_cast<size_t>(pages)) << file;
    }
}

TEST_F(EndToEnd, ADamagedTiffFailsItsJobAndLeavesTheOthers)
{
    const wxString damaged = in.File("damaged.tif"), missing = in.File("missing-data.tif"),
                   good = in.File("good.tif");
    WriteDamagedTiff(damaged.ToStdString());
    WriteTiffWithMissingData(missing.ToStdString());
    WriteTestTiff(good.ToStdString(), {{100, 80, 72, 0}});
    Load(pdfOutput);
    const JobVector& jobs = FileJobs({damaged, missing, good});
    ASSERT_EQ(jobs.size(), 3u);
    wxString name, message;
    // Both broken files fail with FB_CONVERSION_FAILED, and the good file after them still
    // converts.
    EXPECT_EQ(Process(*jobs[0], name), FB_CONVERSION_FAILED);
    EXPECT_TRUE(filter.GetErrorMessage(FB_CONVERSION_FAILED, message));
    EXPECT_EQ(message, "Filter conversion failed");
    EXPECT_EQ(Process(*jobs[1], name), FB_CONVERSION_FAILED);
    EXPECT_EQ(Process(*jobs[2], name), FB_OK);
    ExpectValidPdf(out.File("good.pdf"), 1);
}

TEST_F(EndToEnd, AnAccentedFileNameConvertsInAUtf8Locale)
{
    // ASSERT stops the test when the locale is unavailable, because without it the name written
    // below would not be UTF-8.
    ScopedLocale utf8("C.UTF-8");
    ASSERT_TRUE(utf8.Ok());
    const wxString input = in.File(wxString::FromUTF8("Scan \xC3\xA9t\xC3\xA9.tif"));
    // fn_str gives the name in the file system's encoding, which is UTF-8 under this locale.
    WriteTestTiff(std::string(input.fn_str()), {{100, 80, 72, 0}});
    Load(pdfOutput);
    wxString name;
    EXPECT_EQ(Process(*FileJobs({input})[0], name), FB_OK);
    EXPECT_EQ(name, wxString::FromUTF8("Scan \xC3\xA9t\xC3\xA9.pdf"));
    ExpectValidPdf(out.File(name), 1);
}

TEST_F(EndToEnd, ASuccessfulPdfJobRecordsThePageSizeInFolderCfg)
{
    const wxString input = in.File("scan.tif");
    WriteTestTiff(input.ToStdString(), {{100, 80, 72, 0}});
    out.Write("Folder.cfg", "<Fetchbin name=\"out\"><Paths/><JobSetting/></Fetchbin>");
    // Letter carries a trailing blank that must be trimmed; only the start of the entry is
    // checked.
    Load(std::string(pdfOutput) + "<DEFAULTPAGESIZE>Letter </DEFAULTPAGESIZE>");
    wxString name;
    EXPECT_EQ(Process(*FileJobs({input})[0], name), FB_OK);
    wxFFile file(out.File("Folder.cfg"), "rb");
    wxString text;
    file.ReadAll(&text, wxConvUTF8);
    EXPECT_NE(text.find("<KEYVALUE Key=\"PageSize\" Value=\"Letter\""), wxString::npos) << text;
}

}  // namespace
