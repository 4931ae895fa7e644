#include "platform/csl/OutputFile.h"

#include "platform/csl/CslError.h"
#include "platform/csl/Translation.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace csl {

namespace {

// `format` takes the path, then the system's reason ("open %s: %s").
[[noreturn]] void SystemFailure(const char* format, const std::string& path)
{
    const int error = errno;
    Fail(ErrorCode::OutputFailed, Formatted(format, path.c_str(), std::strerror(error)));
}

// A name beside the target, unique within this process and among processes.
std::string TemporaryName(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    return path + ".kyvcsl-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

}  // namespace

OutputFile::OutputFile(const std::string& path, bool append) : path_(path)
{
    if (path.empty()) Fail(ErrorCode::BadArgument, "empty output path");
    if (append) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd_ < 0 && errno != ENOENT) SystemFailure(Tr("open %s: %s"), path);
    }
    if (fd_ >= 0) {
        struct stat info {};
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd_);
            fd_ = -1;
            Fail(ErrorCode::OutputFailed, Formatted(Tr("%s is not a regular file"), path.c_str()));
        }
        isNew_ = info.st_size == 0;
        originalSize_ = uint64_t(info.st_size);
        writeFrom_ = originalSize_;
        return;
    }
    tempPath_ = TemporaryName(path);
    fd_ = ::open(tempPath_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ < 0) SystemFailure(Tr("create %s: %s"), tempPath_);
}

OutputFile::~OutputFile()
{
    if (!committed_) {
        if (!tempPath_.empty()) {
            ::unlink(tempPath_.c_str());
        } else if (fd_ >= 0) {
            // Best effort: put back what was there before this process wrote.
            bool restored = ::ftruncate(fd_, off_t(writeFrom_)) == 0 &&
                            (replacedTail_.empty() || ::pwrite(fd_, replacedTail_.data(), replacedTail_.size(),
                                                               off_t(writeFrom_)) == ssize_t(replacedTail_.size()));
            (void)restored;
        }
    }
    if (fd_ >= 0) ::close(fd_);
}

std::string OutputFile::Read(uint64_t offset, size_t size) const
{
    std::string bytes(size, '\0');
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd_, bytes.data() + done, size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) SystemFailure(Tr("read %s: %s"), path_);
        if (n == 0) break;
        done += size_t(n);
    }
    bytes.resize(done);
    return bytes;
}

FileSink& OutputFile::WriteFrom(uint64_t offset)
{
    if (offset > originalSize_) Fail(ErrorCode::Internal, "write beyond the end");
    writeFrom_ = offset;
    replacedTail_ = Read(offset, size_t(originalSize_ - offset));
    // Truncating only when there is something to cut: ext4 flushes a file truncated to zero on
    // close, which would make every new output wait for the disk.
    if (offset < originalSize_ && ::ftruncate(fd_, off_t(offset)) != 0) SystemFailure(Tr("truncate %s: %s"), path_);
    if (::lseek(fd_, off_t(offset), SEEK_SET) < 0) SystemFailure(Tr("seek %s: %s"), path_);
    sink_ = std::make_unique<FileSink>(fd_, offset);
    return *sink_;
}

void OutputFile::Commit()
{
    if (sink_) sink_->Flush();
    // The old file goes first: ext4 writes a file out to disk when it is renamed over another,
    // which would make every conversion wait for the disk. The new file is complete already.
    if (!tempPath_.empty()) {
        if (::unlink(path_.c_str()) != 0 && errno != ENOENT) SystemFailure(Tr("replace %s: %s"), path_);
        if (::rename(tempPath_.c_str(), path_.c_str()) != 0) SystemFailure(Tr("rename to %s: %s"), path_);
    }
    committed_ = true;
}

}  // namespace csl
