/*
 * Compresses a byte stream into a zlib stream on two worker threads while the caller keeps
 * producing input. The constructor writes the zlib header, Write fills a 2 MB segment and keeps a
 * running Adler-32 of the uncompressed bytes, and each full segment goes into two queues: inOrder_
 * for writing and waiting_ for the workers. Each worker deflates one segment into a spare buffer
 * and marks it done. Only the caller's thread writes to the target, taking finished segments from
 * the front of inOrder_, so output keeps input order whichever worker finishes first. Input and
 * output buffers go back to spare_ for reuse, and Finish must run last to end the stream.
 */
#include "platform/csl/CompressingPipe.h"

#include "platform/csl/DeflateSegment.h"

namespace csl {

namespace {

// Large enough that a segment's fresh start costs nothing measurable in size, small enough that
// an A4 page splits among the workers.
constexpr size_t kSegment = size_t(2) << 20;
// Room for a segment or its compressed form (see SegmentDeflater), so any spare buffer serves both.
constexpr size_t kBuffer = kSegment + kSegment / 8 + 1024;
// kSegment is 2 MiB, so kBuffer is 2 MiB + 256 KiB + 1024 bytes. That is the room SegmentDeflater
// first sizes its output to for a full segment.
constexpr size_t kWorkers = 2;
// Once four segments are submitted and unwritten, Submit blocks until the oldest is written, which
// caps memory at a few segments.
constexpr size_t kSegmentsInFlight = kWorkers + 2;

}  // namespace

CompressingPipe::CompressingPipe(ByteSink& target) : target_(target)
{
    target_.Write(kZlibHeader, sizeof kZlibHeader);
    filling_.reserve(kBuffer);
    // Workers start before any input arrives and wait on changed_ until a segment is queued or
    // stopping_ is set.
    for (size_t i = 0; i < kWorkers; ++i) workers_.emplace_back(&CompressingPipe::Work, this);
}

// Stopping skips any segment still in waiting_ and discards output that was never written. A
// worker in the middle of a segment finishes it before it checks stopping_ again.
CompressingPipe::~CompressingPipe()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void CompressingPipe::Write(const uint8_t* data, size_t size)
{
    adler_ = UpdateAdler32(adler_, data, size);
    while (size > 0) {
        // Example: with filling_ 100 bytes short of 2 MiB, a 300-byte write puts 100 bytes in,
        // submits, and puts the other 200 bytes into the next buffer.
        const size_t part = std::min(size, kSegment - filling_.size());
        filling_.insert(filling_.end(), data, data + part);
        data += part;
        size -= part;
        if (filling_.size() == kSegment) Submit(false);
    }
}

void CompressingPipe::Submit(bool last)
{
    // The segment is shared because both queues and a worker hold it at once.
    auto segment = std::make_shared<Segment>();
    segment->input = std::move(filling_);
    segment->last = last;
    if (!last) {
        // The last segment needs no successor buffer. SpareBuffer may return an empty vector with
        // no capacity, so the reserve still gives the full room.
        filling_ = SpareBuffer();
        filling_.reserve(kBuffer);
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        inOrder_.push_back(segment);
        waiting_.push_back(segment);
    }
    changed_.notify_all();
    // Without the limit, this call only writes segments that are already done and never blocks.
    WriteFinished(inOrder_.size() >= kSegmentsInFlight);
}

void CompressingPipe::WriteFinished(bool wait)
{
    for (;;) {
        std::shared_ptr<Segment> front;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The wait also ends on a failure, so a worker's exception cannot leave the caller
            // waiting for a segment that will never be done.
            if (wait) changed_.wait(lock, [&] { return failure_ || inOrder_.empty() || inOrder_.front()->done; });
            if (failure_) std::rethrow_exception(failure_);
            // Stopping at the first unfinished segment keeps the output in submission order, even
            // when later segments are already done.
            if (inOrder_.empty() || !inOrder_.front()->done) return;
            front = inOrder_.front();
            inOrder_.pop_front();
        }
        // The write happens outside the lock, so workers can go on queueing results and taking
        // spare buffers meanwhile.
        target_.Write(front->output.data(), front->output.size());
        {
            std::lock_guard<std::mutex> lock(mutex_);
            spare_.push_back(std::move(front->output));
        }
        // Only the first segment is waited for. Later ones are written only if they are already
        // done.
        wait = false;
    }
}

void CompressingPipe::Finish()
{
    // A last segment is always submitted, even when empty, so the stream always gets its final
    // block.
    Submit(true);
    while (!inOrder_.empty()) WriteFinished(true);
    // The Adler-32 trailer is big-endian: 0x12345678 becomes the bytes 12 34 56 78.
    const uint8_t trailer[4] = {uint8_t(adler_ >> 24), uint8_t(adler_ >> 16), uint8_t(adler_ >> 8), uint8_t(adler_)};
    target_.Write(trailer, sizeof trailer);
}

std::vector<uint8_t> CompressingPipe::SpareBuffer()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (spare_.empty()) return {};
    std::vector<uint8_t> buffer = std::move(spare_.back());
    spare_.pop_back();
    // clear keeps the capacity, which is what makes reuse worthwhile.
    buffer.clear();
    return buffer;
}

void CompressingPipe::Work()
{
    // Each worker has its own deflater, so its working memory is neither shared nor locked.
    SegmentDeflater deflater;
    for (;;) {
        std::shared_ptr<Segment> segment;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
            // stopping_ is tested before the queue, so segments still waiting are dropped.
            if (stopping_) return;
            segment = waiting_.front();
            waiting_.pop_front();
        }
        try {
            segment->output = SpareBuffer();
            deflater.Deflate(segment->input.data(), segment->input.size(), segment->last, segment->output);
            std::lock_guard<std::mutex> lock(mutex_);
            spare_.push_back(std::move(segment->input));
            segment->done = true;
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex_);
            // A failed segment is never marked done. WriteFinished sees failure_ and rethrows it
            // on the caller's thread.
            failure_ = std::current_exception();
        }
        changed_.notify_all();
    }
}

}  // namespace csl
