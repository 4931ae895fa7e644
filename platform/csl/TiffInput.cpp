#include "platform/csl/TiffInput.h"

#include "platform/csl/CslError.h"
#include "platform/csl/Translation.h"

#include <cstdarg>
#include <cstdio>
#include <sys/stat.h>
#include <tiffio.h>

namespace csl {

namespace {

// The largest single buffer libtiff may allocate for one input; strips beyond it are read row
// by row, and a damaged header that claims more is refused instead of allocated.
constexpr tmsize_t kMaxLibtiffAllocation = tmsize_t(256) << 20;
// Far more images than any real file holds; a longer chain is taken for a damaged one.
constexpr int kMaxImages = 65535;

struct OpenOptions {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    ~OpenOptions() { TIFFOpenOptionsFree(options); }
};

}  // namespace

int TiffInput::OnError(TIFF*, void* self, const char* module, const char* format, va_list args)
{
    auto* input = static_cast<TiffInput*>(self);
    char message[512];
    std::vsnprintf(message, sizeof message, format, args);
    input->errorSeen_ = true;
    // Some codecs name the file as their module: the operator knows the file already.
    const bool named = module && *module && input->path_ != module;
    input->lastError_ = named ? std::string(module) + ": " + message : std::string(message);
    return 1;  // handled: libtiff prints nothing
}

int TiffInput::OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

TiffInput::TiffInput(const std::string& path) : path_(path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        Fail(ErrorCode::InputUnreadable, Tr("cannot be opened as a file"));
    fileSize_ = uint64_t(info.st_size);

    OpenOptions open;
    TIFFOpenOptionsSetMaxSingleMemAlloc(open.options, kMaxLibtiffAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(open.options, &TiffInput::OnError, this);
    TIFFOpenOptionsSetWarningHandlerExtR(open.options, &TiffInput::OnWarning, this);
    tiff_ = TIFFOpenExt(path.c_str(), "r", open.options);
    if (!tiff_) Fail(ErrorCode::InputUnreadable, Formatted(Tr("not a TIFF that libtiff can read (%s)"), lastError_.c_str()));
    ClearError();
}

TiffInput::~TiffInput()
{
    if (tiff_) TIFFClose(tiff_);
}

void TiffInput::ThrowDamaged(const std::string& damaged)
{
    errorSeen_ = false;
    Fail(ErrorCode::InputUnreadable, damaged + " (" + lastError_ + ")");
}

int TiffInput::ImageCount()
{
    if (count_ >= 0) return count_;
    ClearError();
    tdir_t count = TIFFNumberOfDirectories(tiff_);
    ThrowIfFailed([] { return Tr("the chain of images is damaged"); });
    if (count < 1 || count > kMaxImages)
        Fail(ErrorCode::InputUnreadable,
             Formatted(TrCount("the chain of images is damaged (%u image)", "the chain of images is damaged (%u images)", count),
                       unsigned(count)));
    count_ = int(count);
    return count_;
}

void TiffInput::Select(int imageNumber)
{
    if (imageNumber < 1 || imageNumber > ImageCount())
        Fail(ErrorCode::BadArgument, Formatted(Tr("the file holds no image number %d"), imageNumber));
    ClearError();
    if (!TIFFSetDirectory(tiff_, tdir_t(imageNumber - 1))) {
        errorSeen_ = true;
        if (lastError_.empty()) lastError_ = Formatted(Tr("cannot read image %d"), imageNumber);
    }
    ThrowIfFailed([] { return Tr("the image's directory is damaged"); });
}

}  // namespace csl
