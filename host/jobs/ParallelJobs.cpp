/*
 * Runs numbered jobs on a few threads that take indexes from one shared atomic counter, with the
 * calling thread as worker 0; the first exception is kept under a mutex and rethrown after every
 * thread is joined.
 */
#include "host/jobs/ParallelJobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

unsigned WorkerCount(unsigned requested, size_t jobs)
{
    // hardware_concurrency may return 0, hence the floor of 1; with 0 requested, 8 cores and 3
    // jobs the result is 3, and with no jobs it is 1.
    const unsigned wanted = requested ? requested : std::max(1u, std::thread::hardware_concurrency());
    return unsigned(std::max<size_t>(1, std::min<size_t>(wanted, jobs)));
}

void RunInParallel(size_t count, unsigned workers, const std::function<void(unsigned, size_t)>& body,
                   const std::function<bool()>& stopped)
{
    workers = unsigned(std::max<size_t>(1, std::min<size_t>(workers, count)));
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr firstError;
    std::mutex errorMutex;
    auto work = [&](unsigned worker) {
        // failed and stopped are checked before an index is taken, so no new job starts after a
        // failure or a stop while running ones finish.
        for (size_t index; !failed && !(stopped && stopped()) && (index = next++) < count;) {
            try {
                body(worker, index);
            } catch (...) {
                std::lock_guard lock(errorMutex);
                if (!firstError)
                    firstError = std::current_exception();
                failed = true;
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned w = 1; w < workers; ++w)
        threads.emplace_back(work, w);
    work(0);
    for (auto& t : threads)
        t.join();
    if (firstError)
        std::rethrow_exception(firstError);
}
