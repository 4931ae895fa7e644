#include "platform/csl/CompressingPipe.h"

#include "platform/csl/FlateWriter.h"

namespace csl {

namespace {
constexpr size_t kChunk = 1 << 20;
constexpr size_t kChunksInFlight = 3;
}  // namespace

CompressingPipe::CompressingPipe(ByteSink& target) : target_(target)
{
    filling_.reserve(kChunk);
    worker_ = std::thread(&CompressingPipe::Work, this);
}

CompressingPipe::~CompressingPipe() { Stop(); }

void CompressingPipe::Stop()
{
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        cancelled_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void CompressingPipe::Write(const uint8_t* data, size_t size)
{
    while (size > 0) {
        const size_t part = std::min(size, kChunk - filling_.size());
        filling_.insert(filling_.end(), data, data + part);
        data += part;
        size -= part;
        if (filling_.size() == kChunk) HandOver();
    }
}

void CompressingPipe::HandOver()
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return full_.size() < kChunksInFlight || failure_ || workerDone_; });
    if (failure_) std::rethrow_exception(failure_);
    full_.push_back(std::move(filling_));
    if (!empty_.empty()) {
        filling_ = std::move(empty_.back());
        empty_.pop_back();
    } else {
        filling_ = std::vector<uint8_t>();
    }
    filling_.clear();
    filling_.reserve(kChunk);
    lock.unlock();
    changed_.notify_all();
}

void CompressingPipe::Finish()
{
    if (!filling_.empty()) HandOver();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    worker_.join();
    if (failure_) std::rethrow_exception(failure_);
}

void CompressingPipe::Work()
{
    try {
        FlateWriter flate(target_);
        for (;;) {
            std::vector<uint8_t> chunk;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                changed_.wait(lock, [&] { return !full_.empty() || ending_ || cancelled_; });
                if (cancelled_) break;
                if (full_.empty()) {
                    lock.unlock();
                    flate.Finish();
                    break;
                }
                chunk = std::move(full_.front());
                full_.pop_front();
            }
            changed_.notify_all();
            flate.Write(chunk.data(), chunk.size());
            std::lock_guard<std::mutex> lock(mutex_);
            empty_.push_back(std::move(chunk));
        }
    } catch (...) {
        std::lock_guard<std::mutex> lock(mutex_);
        failure_ = std::current_exception();
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        workerDone_ = true;
    }
    changed_.notify_all();
}

}  // namespace csl
