// Where writers put their bytes. The file sink counts them, so writers learn each object's offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace csl {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(const uint8_t* data, size_t size) = 0;
    void Write(std::string_view text) { Write(reinterpret_cast<const uint8_t*>(text.data()), text.size()); }
};

// Writes to an open file descriptor through a buffer; Offset() is the file position of the next byte.
class FileSink : public ByteSink {
public:
    FileSink(int fd, uint64_t startOffset);
    ~FileSink() override = default;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    using ByteSink::Write;
    void Write(const uint8_t* data, size_t size) override;
    uint64_t Offset() const { return offset_; }
    void Flush();  // throws CslError(OutputFailed)

private:
    int fd_;
    uint64_t offset_;
    std::vector<uint8_t> buffer_;
};

// ASCII85 with lines of at most 75 characters and the "~>" end marker, for PostScript data.
class Ascii85Sink : public ByteSink {
public:
    explicit Ascii85Sink(ByteSink& target) : target_(target) {}
    using ByteSink::Write;
    void Write(const uint8_t* data, size_t size) override;
    void Finish();

private:
    void EmitGroup(const uint8_t* group, size_t count);
    void Put(const char* text, size_t size);

    ByteSink& target_;
    uint8_t pending_[4] = {};
    size_t pendingCount_ = 0;
    size_t column_ = 0;
    std::string out_;
};

}  // namespace csl
