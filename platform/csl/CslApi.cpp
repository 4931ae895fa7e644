// The C entry points: each body runs inside Guarded, which turns every exception into a
// negative result, so no C++ exception ever crosses into the host.
#include "platform/csl/kyvcsl.h"

#include "platform/csl/CslError.h"
#include "platform/csl/Messages.h"
#include "platform/csl/Process.h"
#include "platform/csl/Translation.h"

#include <new>

// This wrapper is what the opaque C handle CslProcess points to.
struct CslProcessData {
    csl::Process process;
};

namespace {

// Keeps the failure's reason for the caller and gives its code.
int Failed(const csl::Process& process, csl::ErrorCode code, const std::string& cause)
{
    // The reason is recorded with the process's description, so CSL_getLastMessage can report it.
    // The caller only gets the code.
    csl::RecordFailure(process.Describe(cause));
    return int(code);
}

template <typename Body>
int Guarded(CslProcess handle, Body body)
{
    // A null handle has no process to describe, so only a plain reason is recorded.
    if (!handle) {
        csl::RecordFailure("no kyvcsl process");
        return int(csl::ErrorCode::BadArgument);
    }
    csl::Process& process = handle->process;
    // The body's own return value passes through unchanged, which lets CSL_getNumberOfImagesIn
    // return a count.
    try {
        return body(process);
    } catch (const csl::CslError& error) {
        // CslError is caught first, so the code it carries is kept and it is not caught as a
        // generic std::exception.
        return Failed(process, error.Code(), error.what());
    } catch (const std::bad_alloc&) {
        // Allocation failure is reported as TooLarge. Catching it before std::exception keeps it
        // from becoming Internal.
        return Failed(process, csl::ErrorCode::TooLarge, csl::Tr("not enough memory for the image"));
    } catch (const std::exception& error) {
        return Failed(process, csl::ErrorCode::Internal, csl::Formatted(csl::Tr("unexpected failure: %s"), error.what()));
    } catch (...) {
        return Failed(process, csl::ErrorCode::Internal, csl::Tr("unexpected failure"));
    }
}

}  // namespace

extern "C" {

// The three arguments are ignored. nothrow makes allocation failure return nullptr instead of
// throwing into C code.
CslProcess _CSL_createProcessADT(int, int, int) { return new (std::nothrow) CslProcessData; }

int CSL_destroyProcessADT(CslProcess* process)
{
    // Only a null pointer to the handle is rejected. A null handle reaches delete, which does
    // nothing with it.
    if (!process) return int(csl::ErrorCode::BadArgument);
    // The caller's handle is cleared so it cannot be used again after the process is gone.
    delete *process;
    *process = nullptr;
    return 0;
}

int CSL_setFileNameIn(CslProcess process, const char* path, int fileType, int, int, int, int, int, int)
{
    return Guarded(process, [&](csl::Process& p) {
        // Fail throws, so Guarded records the reason and returns BadArgument.
        if (!path) csl::Fail(csl::ErrorCode::BadArgument, "no input path");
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
    // A non-negative result here is the image count, not a success flag.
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
        if (!path) csl::Fail(csl::ErrorCode::BadArgument, "no output path");
        // The false argument makes this a fresh output, while CSL_setFileNameAppend passes true to
        // add to an existing file.
        p.SetOutput(path, fileType, false);
        return 0;
    });
}

int CSL_setFileNameAppend(CslProcess process, const char* path, int fileType, int)
{
    return Guarded(process, [&](csl::Process& p) {
        if (!path) csl::Fail(csl::ErrorCode::BadArgument, "no output path");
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
        if (!options) csl::Fail(csl::ErrorCode::BadArgument, "no placement record");
        p.SetPlacement(*options);
        return 0;
    });
}

int CSL_setDocumentInfo(CslProcess process, const char* title, int64_t creationTime)
{
    return Guarded(process, [&](csl::Process& p) {
        // Returning the code directly, rather than calling Fail, yields BadArgument without
        // recording a reason.
        if (!title) return int(csl::ErrorCode::BadArgument);
        p.SetDocumentInfo({title, creationTime});
        return 0;
    });
}

int CSL_setOutlineEntry(CslProcess process, const char* title)
{
    return Guarded(process, [&](csl::Process& p) {
        // Returning directly yields BadArgument without recording a reason, as in
        // CSL_setDocumentInfo.
        if (!title) return int(csl::ErrorCode::BadArgument);
        p.SetOutlineEntry(title);
        return 0;
    });
}

int CSL_doProcess(CslProcess process)
{
    return Guarded(process, [&](csl::Process& p) {
        // Run needs the earlier setters, and errors from any stage come back as the negative codes
        // of CslError.
        p.Run();
        return 0;
    });
}

// The returned pointer is the c_str of whatever LastFailure holds, so it stays valid only as long
// as that string does.
const char* CSL_getLastMessage(void) { return csl::LastFailure().c_str(); }

const char* CSL_getNotes(void) { return csl::Notes().c_str(); }

void CSL_clearMessages(void) { csl::ClearMessages(); }

}  // extern "C"
