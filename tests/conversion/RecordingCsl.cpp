/*
 * Implements the kyvcsl C calls for tests by logging each call as "name(arguments)" into a log
 * shared by all processes. Images come from a script that maps input paths to image sizes and
 * resolutions. A named call can be made to fail on one chosen occurrence. ResetRecordingCsl
 * installs a script and clears the log. CSL_setFileNameIn must succeed before image queries
 * answer. A count of open processes and its peak lets tests check that every process is destroyed.
 */
#include "RecordingCsl.h"

#include <algorithm>
#include <cstdio>

#include "platform/csl/kyvcsl.h"

// The handle's data holds the images of the opened file, which stay null until CSL_setFileNameIn
// succeeds. It also holds the selected image number, 1-based and starting at 1, so the first image
// answers without CSL_setImageToExtract.
struct CslProcessData {
    const std::vector<ScriptedImage>* images = nullptr;
    int selected = 1;
};

namespace {

// This state is shared by every process. Only ResetRecordingCsl clears it, and it leaves live
// untouched.
CslScript script;
std::vector<std::string> log;
std::map<std::string, int> occurrences;
int live = 0;
int mostLive = 0;

// Records the call; true when the script makes it fail.
bool Record(const std::string& name, const std::string& arguments)
{
    // The call is logged before the failure check, so a failing call still appears in the log.
    log.push_back(name + "(" + arguments + ")");
    // Occurrences are counted only for the failing call's name. With failingOccurrence 2, the
    // first call passes, the second fails and the third passes again.
    return name == script.failingCall && ++occurrences[name] == script.failingOccurrence;
}

std::string Join(std::initializer_list<std::string> parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

std::string Number(double value)
{
    char text[32];
    // %g keeps six significant digits, so 841.92 prints as "841.92" and 842.0/1440 prints as
    // "0.584722".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

const ScriptedImage* Selected(CslProcessData* process)
{
    // Returns null before a file is set and for a number outside 1 to the count of images.
    if (!process->images || process->selected < 1 ||
        process->selected > static_cast<int>(process->images->size()))
        return nullptr;
    return &(*process->images)[process->selected - 1];
}

}  // namespace

void ResetRecordingCsl(const CslScript& newScript)
{
    script = newScript;
    log.clear();
    occurrences.clear();
    // The peak restarts from the processes still open, not from zero.
    mostLive = live;
}

std::vector<std::string>& CslLog()
{
    return log;
}

int LiveProcesses()
{
    return live;
}

int MostLiveProcesses()
{
    return mostLive;
}

extern "C" {

CslProcess _CSL_createProcessADT(int a, int b, int c)
{
    // The call is logged even when createFails refuses it. The peak updates only for processes
    // actually made.
    if (Record("create", Join({std::to_string(a), std::to_string(b), std::to_string(c)})) ||
        script.createFails)
        return nullptr;
    mostLive = std::max(mostLive, ++live);
    return new CslProcessData;
}

int CSL_destroyProcessADT(CslProcess* process)
{
    // Destroying never fails. The handle is deleted, the caller's pointer is cleared and the open
    // count drops.
    Record("destroy", "");
    delete *process;
    *process = nullptr;
    --live;
    return 0;
}

int CSL_setFileNameIn(CslProcess process, const char* path, int fileType, int z1, int z2, int z3,
                      int z4, int z5, int z6)
{
    const bool fails = Record("setFileNameIn", Join({path, std::to_string(fileType), std::to_string(z1),
                                                     std::to_string(z2), std::to_string(z3),
                                                     std::to_string(z4), std::to_string(z5),
                                                     std::to_string(z6)}));
    const auto input = script.inputs.find(path);
    // A path missing from the script's inputs fails. Otherwise the process reads its images from
    // that script entry.
    if (fails || input == script.inputs.end())
        return -1;
    process->images = &input->second;
    return 0;
}

int CSL_setBitDepthIn(CslProcess, int bitDepth)
{
    return Record("setBitDepthIn", std::to_string(bitDepth)) ? -1 : 0;
}

int CSL_getImageInfoIn(CslProcess process, uint32_t* height, uint32_t* width, uint32_t* bits,
                       uint32_t* samples, uint32_t* photometric)
{
    // A file of no images answers with zero sizes.
    const ScriptedImage* image = Selected(process);
    if (Record("getImageInfoIn", "") || !process->images)
        return -1;
    *height = image ? image->height : 0;
    *width = image ? image->width : 0;
    // The last three outputs are optional. When given, they always answer 8, 1 and 1.
    if (bits)
        *bits = 8;
    if (samples)
        *samples = 1;
    if (photometric)
        *photometric = 1;
    return 0;
}

int CSL_getNumberOfImagesIn(CslProcess process)
{
    if (Record("getNumberOfImagesIn", "") || !process->images)
        return -1;
    return static_cast<int>(process->images->size());
}

int CSL_setImageToExtract(CslProcess process, int imageNumber)
{
    if (Record("setImageToExtract", std::to_string(imageNumber)))
        return -1;
    // The number is stored unchecked. Out of range, it makes CSL_getImageResolution fail and makes
    // CSL_getImageInfoIn report zero sizes.
    process->selected = imageNumber;
    return 0;
}

int CSL_getImageResolution(CslProcess process, uint32_t* x, uint32_t* y)
{
    const ScriptedImage* image = Selected(process);
    if (Record("getImageResolution", "") || !image)
        return -1;
    *x = image->xResolution;
    *y = image->yResolution;
    return 0;
}

int CSL_setImageResolution(CslProcess, uint32_t x, uint32_t y)
{
    return Record("setImageResolution", Join({std::to_string(x), std::to_string(y)})) ? -1 : 0;
}

int CSL_setFileNameOut(CslProcess, const char* path, int fileType, int flag)
{
    return Record("setFileNameOut", Join({path, std::to_string(fileType), std::to_string(flag)})) ? -1 : 0;
}

int CSL_setFileNameAppend(CslProcess, const char* path, int fileType, int flag)
{
    return Record("setFileNameAppend", Join({path, std::to_string(fileType), std::to_string(flag)})) ? -1 : 0;
}

int CSL_setCompressionType(CslProcess, int compression)
{
    return Record("setCompressionType", std::to_string(compression)) ? -1 : 0;
}

int CSL_setPdfOptions(CslProcess, const CslPdfOptions* o)
{
    // Logs rotation, page size, offsets and factors as text so tests can compare the placement.
    // filler is not logged.
    return Record("setPdfOptions",
                  Join({"rotation " + std::to_string(o->rotation), "page " + Number(o->pageWidth) + " x " + Number(o->pageHeight),
                        "offset " + Number(o->offsetX) + " " + Number(o->offsetY),
                        "scale " + Number(o->scaleX) + " " + Number(o->scaleY)}))
               ? -1
               : 0;
}

int CSL_setDocumentInfo(CslProcess, const char* title, int64_t creationTime)
{
    return Record("setDocumentInfo", Join({title, std::to_string(creationTime)})) ? -1 : 0;
}

int CSL_setOutlineEntry(CslProcess, const char* title)
{
    return Record("setOutlineEntry", title) ? -1 : 0;
}

int CSL_doProcess(CslProcess)
{
    return Record("doProcess", "") ? -1 : 0;
}

}  // extern "C"
