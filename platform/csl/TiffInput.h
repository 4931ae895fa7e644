// An input TIFF opened silently, with libtiff's allocation limit, and its top-level images.
#pragma once

#include <memory>
#include <string>

typedef struct tiff TIFF;

namespace csl {

class TiffInput {
public:
    // Throws CslError(InputUnreadable) when the file cannot be opened or its first image read.
    explicit TiffInput(const std::string& path);
    ~TiffInput();
    TiffInput(const TiffInput&) = delete;
    TiffInput& operator=(const TiffInput&) = delete;

    // Images in the top-level chain. Throws when the chain is damaged (a loop, an unreadable
    // offset), so that a damaged file is never taken for a file of fewer images.
    int ImageCount();
    // Makes image number (counting from 1) the current directory; throws when it cannot be read.
    void Select(int imageNumber);

    TIFF* Handle() const { return tiff_; }
    uint64_t FileSize() const { return fileSize_; }
    const std::string& Path() const { return path_; }
    // Throws CslError(InputUnreadable), "<damaged> (<libtiff's last message>)", when libtiff
    // reported an error since the last call; the error flag is then cleared. `damaged` is a whole
    // sentence in the caller's language ("strip 6 is damaged"): made only when the error is there.
    template <typename Sentence>
    void ThrowIfFailed(const Sentence& damaged)
    {
        if (errorSeen_) ThrowDamaged(damaged());
    }
    bool ErrorSeen() const { return errorSeen_; }
    void ClearError() { errorSeen_ = false; }

private:
    [[noreturn]] void ThrowDamaged(const std::string& damaged);
    static int OnError(TIFF*, void* self, const char* module, const char* format, va_list args);
    static int OnWarning(TIFF*, void* self, const char* module, const char* format, va_list args);

    std::string path_;
    TIFF* tiff_ = nullptr;
    uint64_t fileSize_ = 0;
    int count_ = -1;
    bool errorSeen_ = false;
    std::string lastError_;
};

}  // namespace csl
