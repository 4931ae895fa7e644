/*
 * Two output sinks. FileSink gathers writes in a 1 MiB buffer in front of a file descriptor and
 * keeps an offset of every byte handed to it. Ascii85Sink turns bytes into ASCII85 text four at a
 * time, wrapped at 75 columns, and passes the text in pieces to its target. A failed write becomes
 * an OutputFailed error through Fail. The last one to three bytes and the "~>" end mark come out
 * only in Finish.
 */
#include "platform/csl/ByteSink.h"

#include "platform/csl/CslError.h"
#include "platform/csl/Translation.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace csl {

namespace {

constexpr size_t kFileBufferSize = 1 << 20;

// A full disk, a quota, a lost network share: the system says which.
[[noreturn]] void WriteFailed()
{
    const int error = errno;
    Fail(ErrorCode::OutputFailed, Formatted(Tr("write: %s"), std::strerror(error)));
}

}  // namespace

FileSink::FileSink(int fd, uint64_t startOffset) : fd_(fd), offset_(startOffset) { buffer_.reserve(kFileBufferSize); }

void FileSink::Write(const uint8_t* data, size_t size)
{
    // Counts bytes accepted, including those still in the buffer, not only those already written.
    offset_ += size;
    // Flushing first keeps the file's byte order. With 1000000 bytes held, a 100000-byte write
    // exceeds 1048576, so the buffer goes out first.
    if (buffer_.size() + size > kFileBufferSize) Flush();
    // A write as large as the buffer goes straight to the descriptor after the flush, without a
    // copy.
    if (size >= kFileBufferSize) {
        size_t done = 0;
        while (done < size) {
            ssize_t n = ::write(fd_, data + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) WriteFailed();
            done += size_t(n);
        }
        return;
    }
    buffer_.insert(buffer_.end(), data, data + size);
}

void FileSink::Flush()
{
    size_t done = 0;
    while (done < buffer_.size()) {
        ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) WriteFailed();
        done += size_t(n);
    }
    // clear keeps the reserved capacity for the next round.
    buffer_.clear();
}

void Ascii85Sink::Write(const uint8_t* data, size_t size)
{
    out_.clear();
    for (size_t i = 0; i < size; ++i) {
        pending_[pendingCount_++] = data[i];
        if (pendingCount_ == 4) {
            EmitGroup(pending_, 4);
            pendingCount_ = 0;
        }
        // Handing the text on every 64 KiB keeps out_ bounded whatever the input's size.
        if (out_.size() >= 65536) {
            target_.Write(out_);
            out_.clear();
        }
    }
    // One to three bytes may stay in pending_ for the next Write or for Finish.
    target_.Write(out_);
}

void Ascii85Sink::Finish()
{
    out_.clear();
    if (pendingCount_ > 0) {
        // The missing bytes are padded with zeros, and count + 1 digits are kept. Two bytes left
        // give three characters.
        uint8_t group[4] = {};
        std::memcpy(group, pending_, pendingCount_);
        EmitGroup(group, pendingCount_);
        pendingCount_ = 0;
    }
    out_ += "~>\n";
    target_.Write(out_);
}

void Ascii85Sink::EmitGroup(const uint8_t* group, size_t count)
{
    uint32_t value = uint32_t(group[0]) << 24 | uint32_t(group[1]) << 16 | uint32_t(group[2]) << 8 | group[3];
    // "z" is used only for a whole group of four zero bytes; a short zero group still gets its
    // digits.
    if (count == 4 && value == 0) {
        Put("z", 1);
        return;
    }
    char digits[5];
    // Base-85 digits, most significant first, each offset from '!'.
    for (int i = 4; i >= 0; --i) {
        digits[i] = char('!' + value % 85);
        value /= 85;
    }
    Put(digits, count + 1);
}

void Ascii85Sink::Put(const char* text, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        // A line never starts with "%", which DSC readers could take for a comment.
        if (column_ >= 75) {
            out_ += '\n';
            column_ = 0;
        }
        // The added space counts toward the column, so the 75-column wrap still holds.
        if (column_ == 0 && text[i] == '%') {
            out_ += ' ';
            ++column_;
        }
        out_ += text[i];
        ++column_;
    }
}

}  // namespace csl
