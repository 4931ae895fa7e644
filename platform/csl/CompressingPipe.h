// A sink that deflates what it is given into a zlib stream on worker threads: the caller decodes
// and predicts rows while the workers compress segments of the rows before them, each segment on
// its own, joined in order (see DeflateSegment). On a machine with a core to spare an image
// converts in about the time of its slower half. Memory stays at a few segments.
#pragma once

#include "platform/csl/ByteSink.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace csl {

class CompressingPipe : public ByteSink {
public:
    explicit CompressingPipe(ByteSink& target);
    ~CompressingPipe() override;  // without Finish: stops the workers, discards their output
    CompressingPipe(const CompressingPipe&) = delete;
    CompressingPipe& operator=(const CompressingPipe&) = delete;

    using ByteSink::Write;
    void Write(const uint8_t* data, size_t size) override;
    // Compresses what is left, ends the stream; rethrows a worker's failure.
    void Finish();

private:
    struct Segment {
        std::vector<uint8_t> input;
        std::vector<uint8_t> output;
        bool last = false;
        bool done = false;
    };

    void Submit(bool last);
    // Writes the finished segments at the front, in order; with wait, at least the first one.
    void WriteFinished(bool wait);
    void Work();
    // A buffer of an earlier segment, empty, its memory kept: fresh 2 MB buffers cost page faults.
    std::vector<uint8_t> SpareBuffer();

    ByteSink& target_;
    std::vector<uint8_t> filling_;
    uint32_t adler_ = 1;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Segment>> inOrder_;  // submitted and not yet written
    std::deque<std::shared_ptr<Segment>> waiting_;  // not yet taken by a worker
    std::vector<std::vector<uint8_t>> spare_;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::vector<std::thread> workers_;
};

}  // namespace csl
