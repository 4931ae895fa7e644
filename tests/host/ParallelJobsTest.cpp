/*
 * Exercises RunInParallel and WorkerCount from ParallelJobs.h. Each test gives RunInParallel a job
 * count, a worker limit and a job that takes a worker number and a job index, sometimes with a
 * stop predicate as well. Shared atomics then show how many jobs ran, how many overlapped, and
 * what happened after a throw or a stop.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "host/jobs/ParallelJobs.h"

namespace {

TEST(RunInParallel, RunsEveryJobOnceWithinTheWorkerCount)
{
    std::vector<std::atomic<int>> runs(50);
    std::atomic<int> running{0}, peak{0};
    std::mutex mutex;
    std::set<unsigned> workers;
    RunInParallel(runs.size(), 3, [&](unsigned worker, size_t index) {
        const int now = ++running;
        // Raises peak to now only if now is larger; a failed compare_exchange_weak reloads seen,
        // so the loop retries until peak is at least now.
        for (int seen = peak; now > seen && !peak.compare_exchange_weak(seen, now);) {
        }
        // The pause keeps jobs overlapping long enough for the limit of 3 to be reached.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++runs[index];
        {
            std::lock_guard lock(mutex);
            workers.insert(worker);
        }
        --running;
    });
    for (auto& r : runs)
        EXPECT_EQ(r, 1);
    EXPECT_LE(peak, 3);
    // Worker numbers count from zero, so with three workers the largest seen is at most 2.
    EXPECT_LE(*workers.rbegin(), 2u);
}

TEST(RunInParallel, RethrowsTheFirstFailureAndTakesNoFurtherJob)
{
    std::atomic<int> started{0};
    const auto failAtFour = [&](unsigned, size_t index) {
        ++started;
        if (index == 3)
            throw std::runtime_error("job 4");
    };
    EXPECT_THROW(RunInParallel(100, 1, failAtFour), std::runtime_error);
    // With one worker, jobs start in index order and none starts after the throw at index 3, so
    // exactly four ran.
    EXPECT_EQ(started, 4);
    started = 0;
    EXPECT_THROW(RunInParallel(100, 3, failAtFour), std::runtime_error);
    EXPECT_GE(started, 4);
}

TEST(RunInParallel, TakesNoFurtherJobOnceStopped)
{
    for (unsigned workers : {1u, 3u}) {
        std::atomic<int> started{0};
        std::atomic<bool> stop{false};
        RunInParallel(
            100, workers,
            [&](unsigned, size_t index) {
                ++started;
                if (index == 4)
                    stop = true;
            },
            [&] { return bool(stop); });
        EXPECT_GE(started, 5) << workers;
        // The upper bound allows each worker one job started before it saw the stop.
        EXPECT_LE(started, 4 + int(workers)) << workers;
    }
}

TEST(WorkerCount, NeverMoreThanTheJobs)
{
    EXPECT_EQ(WorkerCount(8, 3), 3u);
    EXPECT_EQ(WorkerCount(2, 30), 2u);
    // A zero in either argument still gives at least one worker.
    EXPECT_EQ(WorkerCount(4, 0), 1u);
    EXPECT_GE(WorkerCount(0, 1000), 1u);
}

}  // namespace
