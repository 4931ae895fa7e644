// A sink that compresses on a second thread: the caller decodes and predicts rows while the
// worker deflates the rows before them. The two halves of the work take about as long, so an
// image converts in about half the time on a machine with a core to spare. Memory stays at a
// few chunks.
#pragma once

#include "platform/csl/ByteSink.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace csl {

class CompressingPipe : public ByteSink {
public:
    explicit CompressingPipe(ByteSink& target);
    ~CompressingPipe() override;  // without Finish: stops the worker, discards its output
    CompressingPipe(const CompressingPipe&) = delete;
    CompressingPipe& operator=(const CompressingPipe&) = delete;

    using ByteSink::Write;
    void Write(const uint8_t* data, size_t size) override;
    // Compresses what is left and ends the stream; rethrows the worker's failure.
    void Finish();

private:
    void HandOver();
    void Work();
    void Stop();

    ByteSink& target_;
    std::vector<uint8_t> filling_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<uint8_t>> full_;
    std::vector<std::vector<uint8_t>> empty_;
    bool ending_ = false;
    bool cancelled_ = false;
    bool workerDone_ = false;
    std::exception_ptr failure_;
    std::thread worker_;
};

}  // namespace csl
