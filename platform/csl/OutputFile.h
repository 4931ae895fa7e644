// An output file that is never left half-written: a new file is written beside its path and put
// in place when complete; a grown file gets back its former bytes when writing fails.
#pragma once

#include "platform/csl/ByteSink.h"

#include <memory>
#include <string>

namespace csl {

class OutputFile {
public:
    // append false: a new file replacing the one at path. append true: the file at path, or a new
    // one when there is none. Throws CslError(OutputFailed).
    OutputFile(const std::string& path, bool append);
    ~OutputFile();  // without Commit: undoes everything written
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool IsNew() const { return isNew_; }
    uint64_t OriginalSize() const { return originalSize_; }
    std::string Read(uint64_t offset, size_t size) const;
    // Writing starts at offset (at most the original size); the bytes from there to the end are
    // kept in memory and restored on failure.
    FileSink& WriteFrom(uint64_t offset);
    int Descriptor() const { return fd_; }
    const std::string& Path() const { return path_; }
    void Commit();

private:
    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
    bool isNew_ = true;
    bool committed_ = false;
    uint64_t originalSize_ = 0;
    uint64_t writeFrom_ = 0;
    std::string replacedTail_;
    std::unique_ptr<FileSink> sink_;
};

}  // namespace csl
