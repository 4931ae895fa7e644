// The conversion job against a recording stand-in of kyvcsl: the exact calls, their order and
// arguments, the progress between them, output names, status codes and the Folder.cfg update.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include <wx/ffile.h>
#include <wx/filename.h>

#include "RecordingCsl.h"
#include "tests/common/TestSupport.h"
#include "tiff/ConversionJob.h"
#include "tiff/CreationTime.h"
#include "tiff/ErrorText.h"

namespace {

// Writes progress into the call log, so that its place among the calls is checked too.
class RecordingSink : public ProgressSink {
public:
    // Logs only the file name, so the expected lines hold no folders.
    int ReportProgress(const wxString& path, int percent) override
    {
        CslLog().push_back("progress " + wxFileName(path).GetFullName().ToStdString() + " " +
                           std::to_string(percent));
        return 0;
    }
};

std::vector<std::string> Matching(const std::string& prefix)
{
    std::vector<std::string> lines;
    // rfind from position 0 can only match at the start, which makes this a prefix test; the
    // matching lines keep their log order.
    std::copy_if(CslLog().begin(), CslLog().end(), std::back_inserter(lines),
                 [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    return lines;
}

std::vector<std::string> Repeated(const std::string& line, size_t count)
{
    return std::vector<std::string>(count, line);
}

wxArrayString Files(std::initializer_list<const char*> paths)
{
    wxArrayString files;
    for (const char* path : paths)
        files.push_back(path);
    return files;
}

// Each input path maps to the images the recorder reports for it. A path left out, such as
// /in/damaged.tif below, cannot be opened, and a path with an empty list opens with no images.
CslScript Serving(std::map<std::string, std::vector<ScriptedImage>> inputs)
{
    CslScript script;
    script.inputs = std::move(inputs);
    return script;
}

ReadyToProcessJobInfo Job(const char* filterId, const char* name, const wxArrayString& files)
{
    ReadyToProcessJobInfo job;
    job.filterId = filterId;
    job.jobName = name;
    job.files = files;
    return job;
}

// The first image is 400 by 600 at 72 dpi. The second, 800 by 1200, has no resolution, which the
// first test shows being sent as 96 by 96.
const std::vector<ScriptedImage> letterThenA3 = {{400, 600, 72, 72}, {800, 1200, 0, 0}};
const std::vector<ScriptedImage> threeImages = {{100, 100, 72, 72}, {100, 100, 72, 72}, {100, 100, 72, 72}};

TEST(CallSequence, EveryImageInItsOwnProcessPlacedByItsOwnSize)
{
    ResetRecordingCsl(Serving({{"/in/two.tif", letterThenA3}}));
    PageLayout fit;
    fit.autoScale = fit.fitToPage = true;
    RecordingSink sink;
    EXPECT_EQ(ConvertImageFile(fit, "/in/two.tif", "/out/two.pdf", &sink, false, false, false, false), 1);

    // One process only counts the images (progress 10 to 30); then each image gets a new process
    // that picks it by its 1-based number (progress 40 to 95). The first image starts the output
    // with setFileNameOut, and the second appends. The scales fit the heights to 843: 843/600 =
    // 1.405, below 595/400 = 1.4875, and 843/1200 = 0.7025, below 595/800 = 0.74375.
    const std::vector<std::string> expected = {
        "create(1, 7, 4)", "progress two.tif 10",
        "setFileNameIn(/in/two.tif, 2, 0, 0, 0, 0, 0, 0)", "progress two.tif 15",
        "setBitDepthIn(16)", "getImageInfoIn()", "progress two.tif 20",
        "getNumberOfImagesIn()", "progress two.tif 25", "destroy()", "progress two.tif 30",

        "create(1, 7, 4)", "progress two.tif 40",
        "setFileNameIn(/in/two.tif, 2, 0, 0, 0, 0, 0, 0)", "progress two.tif 50",
        "setBitDepthIn(16)", "setImageToExtract(1)", "getImageInfoIn()", "progress two.tif 55",
        "getImageResolution()", "progress two.tif 60", "progress two.tif 65",
        "setFileNameOut(/out/two.pdf, 10, 1)", "setImageResolution(72, 72)", "progress two.tif 70",
        "progress two.tif 75",
        "setPdfOptions(rotation 0, page 595 x 843, offset 0 0, scale 1.405 1.405)",
        "progress two.tif 80", "doProcess()", "progress two.tif 90", "destroy()", "progress two.tif 95",

        "create(1, 7, 4)", "progress two.tif 40",
        "setFileNameIn(/in/two.tif, 2, 0, 0, 0, 0, 0, 0)", "progress two.tif 50",
        "setBitDepthIn(16)", "setImageToExtract(2)", "getImageInfoIn()", "progress two.tif 55",
        "getImageResolution()", "progress two.tif 60",
        "setImageResolution(96, 96)", "progress two.tif 65",
        "setFileNameAppend(/out/two.pdf, 10, 1)", "progress two.tif 70", "progress two.tif 75",
        "setPdfOptions(rotation 0, page 595 x 843, offset 0 0, scale 0.7025 0.7025)",
        "progress two.tif 80", "doProcess()", "progress two.tif 90", "destroy()", "progress two.tif 95",
    };
    EXPECT_EQ(CslLog(), expected);
    // A highest count of 1 means no process is created before the previous one is destroyed; 0
    // afterwards means every one was destroyed.
    EXPECT_EQ(MostLiveProcesses(), 1);
    EXPECT_EQ(LiveProcesses(), 0);
}

TEST(CallSequence, LandscapeAndANullSink)
{
    ResetRecordingCsl(Serving({{"/in/one.tif", {{400, 600, 72, 72}}}}));
    // With a default layout the scale stays 1, and the page is given as 843 wide by 595 high with
    // rotation 90. The .ps output is opened with type 9, where PDF uses 10. A null sink must give
    // no progress lines, and this case must send no resolution at all.
    EXPECT_EQ(ConvertImageFile(PageLayout{}, "/in/one.tif", "/out/one.ps", nullptr, false, false, true, true), 1);
    EXPECT_EQ(Matching("setPdfOptions"),
              std::vector<std::string>{"setPdfOptions(rotation 90, page 843 x 595, offset 0 0, scale 1 1)"});
    EXPECT_EQ(Matching("setFileName"),
              (std::vector<std::string>{"setFileNameIn(/in/one.tif, 2, 0, 0, 0, 0, 0, 0)",
                                        "setFileNameIn(/in/one.tif, 2, 0, 0, 0, 0, 0, 0)",
                                        "setFileNameOut(/out/one.ps, 9, 1)"}));
    EXPECT_TRUE(Matching("setImageResolution").empty());
    EXPECT_TRUE(Matching("progress").empty());
}

// One job mode and what it must produce. outputCalls are gathered by prefix, with all
// setFileNameOut lines first, then appends, then compressions, so they are not in call order.
struct Mode {
    const char* name;
    bool postScript, tiff, merge;
    std::vector<std::string> outputCalls;  // every setFileNameOut, setFileNameAppend, setCompressionType
    const char* outputName;
    int32_t status;  // from a prior status of 5
};

class JobModes : public testing::TestWithParam<Mode> {};

TEST_P(JobModes, NameTheOutputs)
{
    const Mode& mode = GetParam();
    // The two inputs give 3 + 2 = 5 images, which is why the merged modes expect five appends.
    ResetRecordingCsl(Serving({{"/in/a.tif", threeImages}, {"/in/b.tiff", letterThenA3}}));
    PageLayout layout;
    SettingsMap settings;
    // Starting at 5 shows whether the job writes the status: only the mode that converts nothing
    // leaves it at 5.
    int32_t status = 5;
    const JobFilterState filter{layout, settings, mode.postScript, mode.tiff, mode.merge, true};
    const ReadyToProcessJobInfo job =
        Job("KYV.TIFF.1", mode.merge ? "Scans(Merged)" : "a.tif", Files({"/in/a.tif", "/in/b.tiff"}));
    wxString outputName;
    RecordingSink sink;
    EXPECT_EQ(ProcessConversionJob(filter, status, job, "/out", outputName, &sink), mode.status);
    EXPECT_EQ(status, mode.status);
    EXPECT_EQ(outputName, mode.outputName);
    std::vector<std::string> outputCalls = Matching("setFileNameOut");
    for (const char* prefix : {"setFileNameAppend", "setCompressionType"})
        for (const std::string& line : Matching(prefix))
            outputCalls.push_back(line);
    EXPECT_EQ(outputCalls, mode.outputCalls);
    // Each file reports 100 exactly once, and b.tiff's report is the last entry, even in modes
    // that never call the converter.
    EXPECT_EQ(Matching("progress a.tif 100").size(), 1u);
    EXPECT_EQ(Matching("progress b.tiff 100").size(), 1u);
    EXPECT_EQ(CslLog().back(), "progress b.tiff 100");
}

// a is taken by value, so the caller's vector is left unchanged.
std::vector<std::string> Concatenated(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Pdf, traced: a.tif's first image opens a.pdf and its other two append; b.tiff opens b.pdf and
// appends one more. Merged PDF appends all five images to one file, the first included. Merged
// TIFF appends with type 2 and sets compression 4 for each image. Unmerged TIFF and merged
// PostScript make no such calls, and outputName is then the last input's name, b.tiff or b.ps.
const Mode modes[] = {
    {"Pdf", false, false, false,
     {"setFileNameOut(/out/a.pdf, 10, 1)", "setFileNameOut(/out/b.pdf, 10, 1)",
      "setFileNameAppend(/out/a.pdf, 10, 1)", "setFileNameAppend(/out/a.pdf, 10, 1)",
      "setFileNameAppend(/out/b.pdf, 10, 1)"},
     "b.pdf", 0},
    {"PostScript", true, false, false,
     {"setFileNameOut(/out/a.ps, 9, 1)", "setFileNameOut(/out/b.ps, 9, 1)",
      "setFileNameAppend(/out/a.ps, 9, 1)", "setFileNameAppend(/out/a.ps, 9, 1)",
      "setFileNameAppend(/out/b.ps, 9, 1)"},
     "b.ps", 0},
    {"MergedPdf", false, false, true, Repeated("setFileNameAppend(/out/Scans(Merged).pdf, 10, 1)", 5),
     "Scans(Merged).pdf", 0},
    {"MergedTiff", false, true, true,
     Concatenated(Repeated("setFileNameAppend(/out/MergedTIFF.tiff, 2, 1)", 5), Repeated("setCompressionType(4)", 5)),
     "MergedTIFF.tiff", 0},
    {"TiffPassesFilesOn", false, true, false, {}, "b.tiff", 0},
    {"MergedPostScriptConvertsNothing", true, false, true, {}, "b.ps", 5},
};

// The generator names each instance after Mode::name, which gtest requires to hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, JobModes, testing::ValuesIn(modes),
                         [](const testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

TEST(CallSequence, AMergedPdfMarksEachFilesFirstPageAndOnlyThose)
{
    // A fixed SOURCE_DATE_EPOCH makes setDocumentInfo's time predictable. EXPECT rather than
    // ASSERT lets unsetenv still run on a mismatch, so later tests see the variable unset.
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    // empty.tif has no images: its counting pass opens it once and nothing follows.
    ResetRecordingCsl(Serving({{"/in/a.tif", threeImages}, {"/in/empty.tif", {}}, {"/in/b.tiff", letterThenA3}}));
    PageLayout layout;
    SettingsMap settings;
    int32_t status = 0;
    wxString outputName;
    const JobFilterState filter{layout, settings, false, false, true, true};
    EXPECT_EQ(ProcessConversionJob(filter, status, Job("KYV.TIFF.1", "Scans(Merged)", Files({"/in/a.tif", "/in/empty.tif", "/in/b.tiff"})),
                                   "/out", outputName, nullptr),
              0);
    unsetenv("SOURCE_DATE_EPOCH");
    std::vector<std::string> marks;
    // Keeps the setter lines that name an outline, document info or a file name: the opens, the
    // appends and the marks between them.
    for (const std::string& line : CslLog())
        if (line.rfind("set", 0) == 0 && (line.find("Outline") != std::string::npos || line.find("DocumentInfo") != std::string::npos ||
                                         line.find("FileName") != std::string::npos))
            marks.push_back(line);
    // The stand-in writes no file: each file's first page finds the output absent and would start
    // it, so each carries the title (with a real output only the first does).
    const std::string append = "setFileNameAppend(/out/Scans(Merged).pdf, 10, 1)";
    const std::string openA = "setFileNameIn(/in/a.tif, 2, 0, 0, 0, 0, 0, 0)";
    const std::string openB = "setFileNameIn(/in/b.tiff, 2, 0, 0, 0, 0, 0, 0)";
    // Traced: a.tif is opened once to count and once for each of its three images. Only the first
    // image's append is followed by the document info and the outline entry a, with the extension
    // dropped. b.tiff follows the same pattern with b, and empty.tif adds only its counting open.
    EXPECT_EQ(marks, (std::vector<std::string>{
                         openA, openA, append, "setDocumentInfo(Scans(Merged), 1700000000)", "setOutlineEntry(a)",
                         openA, append, openA, append,
                         "setFileNameIn(/in/empty.tif, 2, 0, 0, 0, 0, 0, 0)",
                         openB, openB, append, "setDocumentInfo(Scans(Merged), 1700000000)", "setOutlineEntry(b)",
                         openB, append}));

    // Files converted one by one carry no marks.
    ResetRecordingCsl(Serving({{"/in/a.tif", threeImages}}));
    // With merging off the same three images are converted, and neither an outline nor document
    // info may be set.
    const JobFilterState single{layout, settings, false, false, false, true};
    EXPECT_EQ(ProcessConversionJob(single, status, Job("KYV.TIFF.1", "a.tif", Files({"/in/a.tif"})), "/out", outputName, nullptr), 0);
    EXPECT_TRUE(Matching("setOutlineEntry").empty());
    EXPECT_TRUE(Matching("setDocumentInfo").empty());
}

TEST(CallSequence, TheCreationTimeIsSourceDateEpochWhenItIsAWholeNumber)
{
    // Only a whole, non-negative decimal number that fits in 64 bits replaces the fallback 99. 0
    // is taken, while unset, empty, -5, 12abc, 1.5 and a 20-digit value above 9223372036854775807
    // all give 99.
    const std::pair<const char*, int64_t> cases[] = {
        {nullptr, 99}, {"", 99}, {"1700000000", 1700000000}, {"0", 0}, {"-5", 99}, {"12abc", 99}, {"1.5", 99},
        {"99999999999999999999", 99},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(DocumentCreationTime(value, 99), expected) << (value ? value : "(unset)");
}

TEST(CallSequence, AnyFailingCallEndsTheConversionAndItsProcess)
{
    // Images without resolution make setImageResolution part of the sequence, so every listed call
    // really occurs.
    const std::vector<ScriptedImage> noResolution = {{100, 100, 0, 0}, {100, 100, 0, 0}};
    for (const char* call : {"create", "setFileNameIn", "setBitDepthIn", "getImageInfoIn",
                             "getNumberOfImagesIn", "setImageToExtract", "getImageResolution",
                             "setImageResolution", "setFileNameOut", "setPdfOptions", "doProcess"}) {
        // Each call is made to fail at its first, second and third use.
        for (int occurrence : {1, 2, 3}) {
            CslScript script = Serving({{"/in/a.tif", noResolution}});
            script.failingCall = call;
            script.failingOccurrence = occurrence;
            ResetRecordingCsl(script);
            const int result = ConvertImageFile(PageLayout{}, "/in/a.tif", "/out/a.pdf", nullptr, false, false, false, false);
            // The call failed only if it was reached at least occurrence times, counting the
            // failing call's own log line. setFileNameOut, for example, runs once for this
            // two-image file, so its second and third failures never fire and the conversion must
            // return 1.
            const bool failed = std::count_if(CslLog().begin(), CslLog().end(), [&](const std::string& line) {
                                    return line.rfind(std::string(call) + "(", 0) == 0;
                                }) >= occurrence;
            EXPECT_EQ(result, failed ? 0 : 1) << call << " #" << occurrence;
            EXPECT_EQ(LiveProcesses(), 0) << call << " #" << occurrence;
            // A failed create leaves no process to destroy, so only the other calls must end the
            // log with destroy().
            if (failed && std::string(call) != "create") {
                EXPECT_EQ(CslLog().back(), "destroy()") << call << " #" << occurrence;
            }
        }
    }
}

TEST(CallSequence, UnreadableEmptyAndMissingInputs)
{
    ResetRecordingCsl(Serving({{"/in/empty.tif", {}}}));
    // damaged.tif is not in the script and gives 0. empty.tif has no images, yet it returns 1
    // while opening no output. An empty path is rejected as FB_INPUT_NOT_FOUND.
    EXPECT_EQ(ConvertImageFile(PageLayout{}, "/in/damaged.tif", "/out/d.pdf", nullptr, false, false, false, false), 0);
    EXPECT_EQ(ConvertImageFile(PageLayout{}, "/in/empty.tif", "/out/e.pdf", nullptr, false, false, false, false), 1);
    EXPECT_TRUE(Matching("setFileNameOut").empty());
    EXPECT_EQ(ConvertImageFile(PageLayout{}, "", "/out/e.pdf", nullptr, false, false, false, false), FB_INPUT_NOT_FOUND);
    EXPECT_EQ(LiveProcesses(), 0);
}

TEST(CallSequence, AFailedFileFailsTheMergedJob)
{
    PageLayout layout;
    SettingsMap settings;
    const JobFilterState filter{layout, settings, false, false, true, true};
    // Both orders fail the job, so the failure is reported whether it comes before or after the
    // good file.
    for (const auto& files : {Files({"/in/damaged.tif", "/in/a.tif"}), Files({"/in/a.tif", "/in/damaged.tif"})}) {
        ResetRecordingCsl(Serving({{"/in/a.tif", threeImages}}));
        int32_t status = 0;
        wxString name;
        EXPECT_EQ(ProcessConversionJob(filter, status, Job("KYV.TIFF.1", "in(Merged)", files), "/out", name, nullptr),
                  FB_CONVERSION_FAILED);
        EXPECT_EQ(Matching("doProcess").size(), 3u);  // the readable file is still converted
    }
}

TEST(CallSequence, AJobWithoutFilesOrFilterConvertsNothing)
{
    ResetRecordingCsl(Serving({{"/in/a.tif", threeImages}}));
    PageLayout layout;
    SettingsMap settings;
    const JobFilterState filter{layout, settings, false, false, false, false};
    int32_t status = 0;
    wxString name = "kept";
    // An empty file list gives FB_INPUT_NOT_FOUND, and an empty filter id gives
    // FB_NOT_INITIALIZED, which is also stored in status. Neither case makes a converter call or
    // changes the output name.
    EXPECT_EQ(ProcessConversionJob(filter, status, Job("KYV.TIFF.1", "x", {}), "/out", name, nullptr), FB_INPUT_NOT_FOUND);
    EXPECT_EQ(ProcessConversionJob(filter, status, Job("", "a.tif", Files({"/in/a.tif"})), "/out", name, nullptr),
              FB_NOT_INITIALIZED);
    EXPECT_EQ(status, FB_NOT_INITIALIZED);
    EXPECT_EQ(name, "kept");
    EXPECT_TRUE(CslLog().empty());
}

// One Folder.cfg scenario: the filter flags, the page-size settings fed to the job, its input, and
// the JobSetting body expected afterwards.
struct FolderCase {
    const char* name;
    bool outputTiff, merge, substrateFamily, customPageSize;
    const char* paper;  // DEFAULTPAGESIZE
    const char* width;  // FORCEPAGESIZEX
    const char* input;
    const char* expectedJobSetting;  // null: Folder.cfg untouched
};

class FolderUpdate : public testing::TestWithParam<FolderCase> {};

// The indentation of folderCfg must survive: the expected text keeps it and puts each new entry at
// four spaces.
const char* const folderCfg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<Fetchbin name=\"out\">\n"
                              "  <JobSetting/>\n"
                              "</Fetchbin>\n";

TEST_P(FolderUpdate, RecordsThePageSizeAfterASuccessfulJob)
{
    const FolderCase& c = GetParam();
    TempFolder out;
    const wxString cfg = out.Write("Folder.cfg", folderCfg);
    ResetRecordingCsl(Serving({{"/in/a.tif", threeImages}}));
    PageLayout layout;
    SettingsMap settings;
    // Trailing blanks are trimmed, so "A4 \t" records A4, while a name that is only blank records
    // nothing.
    settings["DEFAULTPAGESIZE"] = c.paper;
    settings["CUSTOMPAGESIZE"] = c.customPageSize ? "1" : "0";
    settings["FORCEPAGESIZEX"] = c.width;
    settings["FORCEPAGESIZEY"] = "792.000000";
    const JobFilterState filter{layout, settings, false, c.outputTiff, c.merge, c.substrateFamily};
    int32_t status = 0;
    wxString name;
    // The return value is ignored; only the file's contents are judged.
    ProcessConversionJob(filter, status, Job("KYV.TIFF.1", "a.tif", Files({c.input})), out.Path(), name, nullptr);

    wxFFile file(cfg, "rb");
    wxString text;
    file.ReadAll(&text, wxConvUTF8);
    if (!c.expectedJobSetting) {
        EXPECT_EQ(text, folderCfg);
    } else {
        EXPECT_EQ(text, wxString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Fetchbin name=\"out\">\n  <JobSetting>\n") +
                            c.expectedJobSetting + "  </JobSetting>\n</Fetchbin>\n");
    }
}

// CustomSize, traced: CUSTOMPAGESIZE 1 writes CustomPageSize as "612.000000 792.000000", taken
// from FORCEPAGESIZEX and FORCEPAGESIZEY, plus PageSize Custom, in key order; merging does not
// stop the update. The rows with a null entry must leave Folder.cfg byte for byte unchanged.
const FolderCase folderCases[] = {
    {"PaperName", false, false, false, false, "A4 \t", "612.000000", "/in/a.tif",
     "    <KEYVALUE Key=\"PageSize\" Value=\"A4\" KeyDisplayValue=\"A4\" LocDisplayValue=\"A4\"/>\n"},
    {"CustomSize", false, true, false, true, "A4", "612.000000", "/in/a.tif",
     "    <KEYVALUE Key=\"CustomPageSize\" Value=\"612.000000 792.000000\" KeyDisplayValue=\"612.000000 "
     "792.000000\" LocDisplayValue=\"612.000000 792.000000\"/>\n"
     "    <KEYVALUE Key=\"PageSize\" Value=\"Custom\" KeyDisplayValue=\"Custom\" LocDisplayValue=\"Custom\"/>\n"},
    {"NotAfterAFailure", false, false, false, false, "A4", "612.000000", "/in/damaged.tif", nullptr},
    {"NotForTiffOutput", true, true, false, false, "A4", "612.000000", "/in/a.tif", nullptr},
    {"NotWithSubstrateFamilies", false, false, true, false, "A4", "612.000000", "/in/a.tif", nullptr},
    // No size was ever chosen: an empty entry would block the real one of a later job.
    {"NotWithoutAPaperName", false, false, false, false, " ", "612.000000", "/in/a.tif", nullptr},
    {"NotWithoutACustomWidth", false, false, false, true, "A4", "", "/in/a.tif", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, FolderUpdate, testing::ValuesIn(folderCases),
                         [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

}  // namespace
