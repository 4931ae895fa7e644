/*
 * Renders TIFF input through kyvcsl into PDF, PostScript or a merged TIFF. ProcessConversionJob
 * chooses, for each file, the output name and mode from the JobFilterState. ConvertImageFile then
 * counts the file's images with one kyvcsl process and converts each image with a fresh process;
 * NameOutput decides whether an image starts the output or is appended to it. Progress goes out at
 * fixed percentages for each stage. Preflight findings collect across all files in one
 * ImageChecks; afterwards they are written and may fail the job, and the page size goes to the
 * folder configuration.
 */
#include "tiff/ConversionJob.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <utility>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "platform/csl/kyvcsl.h"
#include "tiff/CreationTime.h"
#include "tiff/ErrorText.h"
#include "tiff/FolderPageSize.h"
#include "tiff/ImagePage.h"
#include "tiff/PdfOptions.h"
#include "tiff/Preflight.h"

namespace {

// One kyvcsl process; the destructor ends it when a failure cuts the conversion short.
class Process {
public:
    // Creation can leave the handle null; every caller tests the process with its bool conversion
    // before using it.
    Process() : handle(_CSL_createProcessADT(1, 7, 4)) {}
    ~Process() { Destroy(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    explicit operator bool() const { return handle != nullptr; }
    CslProcess operator*() const { return handle; }
    void Destroy()
    {
        // The handle is nulled afterwards, so an explicit Destroy followed by the destructor ends
        // the process only once.
        if (handle)
            CSL_destroyProcessADT(&handle);
        handle = nullptr;
    }

private:
    CslProcess handle;
};

void Report(ProgressSink* progress, const wxString& path, int percent)
{
    if (progress)
        progress->ReportProgress(path, percent);
}

// Only negative kyvcsl results are failures; zero and positive values, such as an image count,
// pass.
bool Failed(int result)
{
    return result < 0;
}

// Opens the input as TIFF with the bit depth the filter always asks for.
bool OpenInput(const Process& process, const char* input, ProgressSink* progress,
               const wxString& inputPath, int percentOpened)
{
    if (Failed(CSL_setFileNameIn(*process, input, CSL_FILE_TIFF, 0, 0, 0, 0, 0, 0)))
        return false;
    // This report comes between naming the input and setting its bit depth, so a failing bit depth
    // call still leaves `percentOpened` reported.
    Report(progress, inputPath, percentOpened);
    return !Failed(CSL_setBitDepthIn(*process, 16));
}

struct ImageOutput {
    const char* path;
    bool merge;
    bool mergeIntoTiff;
    bool postScript;
};

// The first image of an unmerged file starts the output; every other image is appended to it.
bool NameOutput(const Process& process, const ImageOutput& output, int imageNumber, uint32_t x, uint32_t y)
{
    // Only the first image of an unmerged output creates the file. Example: unmerged with three
    // images, image 1 creates it and images 2 and 3 append. When merged, even image 1 appends, so
    // the images of every input file build up in one output. A new PDF also takes the image's
    // resolution; PostScript does not.
    if (imageNumber == 1 && !output.merge) {
        if (output.postScript)
            return !Failed(CSL_setFileNameOut(*process, output.path, CSL_FILE_POSTSCRIPT, 1));
        return !Failed(CSL_setFileNameOut(*process, output.path, CSL_FILE_PDF, 1)) &&
               !Failed(CSL_setImageResolution(*process, x, y));
    }
    // This is tested before postScript, so mergeIntoTiff wins. The appended TIFF keeps each
    // image's compression.
    if (output.mergeIntoTiff)
        return !Failed(CSL_setFileNameAppend(*process, output.path, CSL_FILE_TIFF, 1)) &&
               !Failed(CSL_setCompressionType(*process, CSL_COMPRESSION_KEEP));
    const int type = output.postScript ? CSL_FILE_POSTSCRIPT : CSL_FILE_PDF;
    return !Failed(CSL_setFileNameAppend(*process, output.path, type, 1));
}

// The number of images in the file, or -1 when kyvcsl fails.
int CountImages(const char* input, const wxString& inputPath, ProgressSink* progress)
{
    // Counting uses its own process, which is ended before any image is converted.
    Process process;
    if (!process)
        return -1;
    Report(progress, inputPath, 10);
    uint32_t height = 0, width = 0;
    if (!OpenInput(process, input, progress, inputPath, 15) ||
        Failed(CSL_getImageInfoIn(*process, &height, &width, nullptr, nullptr, nullptr)))
        return -1;
    Report(progress, inputPath, 20);
    // A count of 0 is valid: ConvertImageFile's loop then runs no times and the file counts as
    // converted.
    const int count = CSL_getNumberOfImagesIn(*process);
    if (Failed(count))
        return -1;
    Report(progress, inputPath, 25);
    process.Destroy();
    Report(progress, inputPath, 30);
    return count;
}

bool MarkFirstPage(const Process& process, const PdfMarks& marks)
{
    if (!marks.title.empty() &&
        Failed(CSL_setDocumentInfo(*process, marks.title.utf8_str(), marks.creationTime)))
        return false;
    return marks.outlineEntry.empty() || !Failed(CSL_setOutlineEntry(*process, marks.outlineEntry.utf8_str()));
}

bool ConvertImage(const PageLayout& layout, const char* input, const wxString& inputPath,
                  const ImageOutput& output, int imageNumber, bool landscape, const PdfMarks& marks,
                  ImageChecks* checks, ProgressSink* progress)
{
    // A new process for each image, so that the selected image, its resolution and its PDF options
    // start fresh every time.
    Process process;
    if (!process)
        return false;
    Report(progress, inputPath, 40);
    if (!OpenInput(process, input, progress, inputPath, 50))
        return false;
    // Each image is placed by its own pixel size: a scan may mix paper sizes.
    uint32_t height = 0, width = 0, x = 0, y = 0;
    if (Failed(CSL_setImageToExtract(*process, imageNumber)) ||
        Failed(CSL_getImageInfoIn(*process, &height, &width, nullptr, nullptr, nullptr)))
        return false;
    Report(progress, inputPath, 55);
    if (Failed(CSL_getImageResolution(*process, &x, &y)))
        return false;
    Report(progress, inputPath, 60);
    // A file that records no resolution (both values 0) gets 96 by 96 dpi in the process.
    if (x == 0 && y == 0 && Failed(CSL_setImageResolution(*process, 96, 96)))
        return false;
    Report(progress, inputPath, 65);
    // The marks go only on image 1, and only after naming the output succeeded. When merging,
    // image 1 of each input file gets them, so every file adds its bookmark, while the title comes
    // only when the caller passes one.
    if (!NameOutput(process, output, imageNumber, x, y) || (imageNumber == 1 && !MarkFirstPage(process, marks)))
        return false;
    Report(progress, inputPath, 70);
    // The page is laid out from this image's own pixel size and resolution, not from the first
    // image's.
    const PageLayout page = PageForImage(layout, width, height, x, y, landscape);
    const CslPdfOptions options = ComputePdfOptions(page, width, height, x, y, landscape);
    // A null `checks` means preflight is off. Findings are appended in image order after those of
    // earlier files.
    if (checks) {
        for (wxString& finding : PreflightFindings(MeasurePlacement(options, width, height, x, y),
                                                   checks->minimumResolution, wxFileName(inputPath).GetFullName(),
                                                   imageNumber))
            checks->findings.push_back(std::move(finding));
    }
    Report(progress, inputPath, 75);
    if (Failed(CSL_setPdfOptions(*process, &options)))
        return false;
    Report(progress, inputPath, 80);
    // Only this call renders; the calls before it only configure the process.
    if (Failed(CSL_doProcess(*process)))
        return false;
    Report(progress, inputPath, 90);
    process.Destroy();
    Report(progress, inputPath, 95);
    return true;
}

// A setting's value, without adding the key to the map as an index read would.
wxString Lookup(const SettingsMap& settings, const char* key)
{
    const auto found = settings.find(key);
    return found == settings.end() ? wxString() : found->second;
}

// A report the host reads back; a failure to write it loses only the report.
void WriteLines(const wxString& path, const std::vector<wxString>& lines)
{
    wxFile file;
    // wxLogNull keeps wxFile's failure message from being logged while `quiet` lives.
    wxLogNull quiet;
    // Passing true overwrites a report left by an earlier job.
    if (!file.Create(path, true))
        return;
    for (const wxString& line : lines)
        file.Write(line + "\n", wxConvUTF8);
}

}  // namespace

int ConvertImageFile(PageLayout layout, const wxString& inputPath, const wxString& outputPath,
                     ProgressSink* progress, bool merge, bool mergeIntoTiff, bool postScript,
                     bool landscape, const PdfMarks& marks, ImageChecks* checks)
{
    // An empty path returns FB_INPUT_NOT_FOUND (-1002), the only code apart from 0 and 1.
    if (inputPath.empty())
        return FB_INPUT_NOT_FOUND;
    // kyvcsl takes paths in the platform's file-name encoding; a path it cannot hold fails.
    const wxCharBuffer input = inputPath.fn_str();
    const wxCharBuffer output = outputPath.fn_str();
    if (!input.data() || !*input.data() || !output.data() || !*output.data())
        return 0;

    const int count = CountImages(input.data(), inputPath, progress);
    if (count < 0)
        return 0;
    const ImageOutput imageOutput{output.data(), merge, mergeIntoTiff, postScript};
    // Images are numbered from 1. The first failure stops the loop, and the images already written
    // stay in the output.
    for (int n = 1; n <= count; ++n) {
        if (!ConvertImage(layout, input.data(), inputPath, imageOutput, n, landscape, marks, checks, progress))
            return 0;
    }
    return 1;
}

int ProcessConversionJob(const JobFilterState& filter, int32_t& status, const ReadyToProcessJobInfo& job,
                         const wxString& outputFolder, wxString& outputName, ProgressSink* progress)
{
    // The status is set and returned in one step.
    if (job.files.empty())
        return status = FB_INPUT_NOT_FOUND;
    if (job.filterId.empty())
        return status = FB_NOT_INITIALIZED;
    const bool landscape = IsFlagSet(filter.settings, "ORIENTATIONLANDSCAPE");
    const auto outputPath = [&](const wxString& name) {
        return outputFolder + wxFileName::GetPathSeparator() + name;
    };

    // A null or malformed SOURCE_DATE_EPOCH falls back to the current time.
    const int64_t creationTime = DocumentCreationTime(std::getenv("SOURCE_DATE_EPOCH"), std::time(nullptr));
    const PreflightRequest preflight =
        ReadPreflightRequest(Lookup(filter.settings, "PREFLIGHTMINRESOLUTION"), Lookup(filter.settings, "PREFLIGHTSTRICT"),
                             Lookup(filter.settings, "PREFLIGHTREPORT"));
    ImageChecks checks{preflight.minimumResolution, {}};
    // A null pointer switches the checks off in ConvertImageFile. The merged TIFF branch never
    // passes checks at all.
    ImageChecks* checked = preflight.enabled ? &checks : nullptr;
    bool anyFileFailed = false;
    for (const wxString& file : job.files) {
        const wxFileName input(file);
        std::optional<int> converted;
        // TIFF output keeps the input's name and resets the status to FB_OK; an unmerged TIFF job
        // matches no branch below, so its status stays FB_OK.
        if (filter.outputTiff) {
            outputName = input.GetFullName();
            status = FB_OK;
        } else {
            // Example: "scan.tif" becomes "scan.pdf", or "scan.ps" for PostScript.
            outputName = input.GetName() + (filter.outputPostScript ? ".ps" : ".pdf");
        }

        if (filter.merge && filter.outputTiff) {
            outputName = "MergedTIFF.tiff";
            converted = ConvertImageFile(filter.layout, file, outputPath(outputName), progress,
                                         true, true, false, landscape);
        } else if (filter.merge && filter.outputPostScript) {
            // Merged PostScript is not produced; the status stays as it was.
        } else if (filter.merge) {
            outputName = job.jobName + ".pdf";
            // The page that starts the file carries the title; a file of no images starts none,
            // so the title waits for the next file's first page.
            const bool starts = !wxFileName::FileExists(outputPath(outputName));
            const PdfMarks marks{input.GetName(), starts ? job.jobName : wxString(), creationTime};
            converted = ConvertImageFile(filter.layout, file, outputPath(outputName), progress,
                                         true, false, false, landscape, marks, checked);
        } else if (!filter.outputTiff) {
            converted = ConvertImageFile(filter.layout, file, outputPath(outputName), progress,
                                         false, false, filter.outputPostScript, landscape, {}, checked);
        }

        // An empty value means no conversion was tried, and the status is left as it was.
        if (converted) {
            // A later file's success must not hide a file that failed: its pages are missing.
            anyFileFailed = anyFileFailed || *converted != 1;
            status = anyFileFailed ? FB_CONVERSION_FAILED : FB_OK;
        }
        Report(progress, file, 100);
    }

    // Findings exist only when preflight is on. The report is written only when it has a name.
    if (!checks.findings.empty()) {
        if (!preflight.reportName.empty())
            WriteLines(outputPath(preflight.reportName), checks.findings);
        // Strict preflight replaces only a success, so a conversion failure keeps its own code.
        if (preflight.strict && status == FB_OK)
            status = FB_PREFLIGHT_FAILED;
    }
    // AddPageSizeToFolderConfig itself writes nothing after a failed status or for TIFF output.
    if (!filter.substrateFamily)
        AddPageSizeToFolderConfig(outputFolder, filter.settings, status, filter.outputTiff);
    return status;
}
