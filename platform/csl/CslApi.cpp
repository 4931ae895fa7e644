// The C entry points: each body runs inside Guarded, which turns every exception into a
// negative result, so no C++ exception ever crosses into the host.
#include "platform/csl/kyvcsl.h"

#include "platform/csl/CslError.h"
#include "platform/csl/Process.h"

#include <new>

struct CslProcessData {
    csl::Process process;
};

namespace {

template <typename Body>
int Guarded(CslProcess handle, Body body)
{
    if (!handle) return int(csl::ErrorCode::BadArgument);
    try {
        return body(handle->process);
    } catch (const csl::CslError& error) {
        return int(error.Code());
    } catch (const std::bad_alloc&) {
        return int(csl::ErrorCode::TooLarge);
    } catch (...) {
        return int(csl::ErrorCode::Internal);
    }
}

}  // namespace

extern "C" {

CslProcess _CSL_createProcessADT(int, int, int) { return new (std::nothrow) CslProcessData; }

int CSL_destroyProcessADT(CslProcess* process)
{
    if (!process) return int(csl::ErrorCode::BadArgument);
    delete *process;
    *process = nullptr;
    return 0;
}

int CSL_setFileNameIn(CslProcess process, const char* path, int fileType, int, int, int, int, int, int)
{
    return Guarded(process, [&](csl::Process& p) {
        if (!path) return int(csl::ErrorCode::BadArgument);
        p.SetInput(path, fileType);
        return 0;
    });
}

int CSL_setBitDepthIn(CslProcess process, int bitDepth)
{
    return Guarded(process, [&](csl::Process& p) {
        p.SetBitDepth(bitDepth);
        return 0;
    });
}

int CSL_getImageInfoIn(CslProcess process, uint32_t* height, uint32_t* width, uint32_t* bitsPerSample,
                       uint32_t* samplesPerPixel, uint32_t* photometric)
{
    return Guarded(process, [&](csl::Process& p) {
        p.GetImageInfo(height, width, bitsPerSample, samplesPerPixel, photometric);
        return 0;
    });
}

int CSL_getNumberOfImagesIn(CslProcess process)
{
    return Guarded(process, [&](csl::Process& p) { return p.ImageCount(); });
}

int CSL_setImageToExtract(CslProcess process, int imageNumber)
{
    return Guarded(process, [&](csl::Process& p) {
        p.SelectImage(imageNumber);
        return 0;
    });
}

int CSL_getImageResolution(CslProcess process, uint32_t* x, uint32_t* y)
{
    return Guarded(process, [&](csl::Process& p) {
        p.GetResolution(x, y);
        return 0;
    });
}

int CSL_setImageResolution(CslProcess process, uint32_t x, uint32_t y)
{
    return Guarded(process, [&](csl::Process& p) {
        p.SetResolution(x, y);
        return 0;
    });
}

int CSL_setFileNameOut(CslProcess process, const char* path, int fileType, int)
{
    return Guarded(process, [&](csl::Process& p) {
        if (!path) return int(csl::ErrorCode::BadArgument);
        p.SetOutput(path, fileType, false);
        return 0;
    });
}

int CSL_setFileNameAppend(CslProcess process, const char* path, int fileType, int)
{
    return Guarded(process, [&](csl::Process& p) {
        if (!path) return int(csl::ErrorCode::BadArgument);
        p.SetOutput(path, fileType, true);
        return 0;
    });
}

int CSL_setCompressionType(CslProcess process, int compression)
{
    return Guarded(process, [&](csl::Process& p) {
        p.SetCompression(compression);
        return 0;
    });
}

int CSL_setPdfOptions(CslProcess process, const CslPdfOptions* options)
{
    return Guarded(process, [&](csl::Process& p) {
        if (!options) return int(csl::ErrorCode::BadArgument);
        p.SetPlacement(*options);
        return 0;
    });
}

int CSL_setDocumentInfo(CslProcess process, const char* title, int64_t creationTime)
{
    return Guarded(process, [&](csl::Process& p) {
        if (!title) return int(csl::ErrorCode::BadArgument);
        p.SetDocumentInfo({title, creationTime});
        return 0;
    });
}

int CSL_setOutlineEntry(CslProcess process, const char* title)
{
    return Guarded(process, [&](csl::Process& p) {
        if (!title) return int(csl::ErrorCode::BadArgument);
        p.SetOutlineEntry(title);
        return 0;
    });
}

int CSL_doProcess(CslProcess process)
{
    return Guarded(process, [&](csl::Process& p) {
        p.Run();
        return 0;
    });
}

}  // extern "C"
