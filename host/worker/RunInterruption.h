// Ctrl-C during `fetchbin run`. The first asks the run to finish the jobs that are running and
// start no other; the second ends the running ones at once. Either way the run says so and ends
// with status 130, having delivered only complete outputs.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <signal.h>
#include <thread>

class RunInterruption {
public:
    // Takes SIGINT from the calling thread and every thread it starts from now on (construct it
    // before them) and waits for it on a thread of its own.
    RunInterruption();
    ~RunInterruption();
    RunInterruption(const RunInterruption&) = delete;
    RunInterruption& operator=(const RunInterruption&) = delete;

    // What the second Ctrl-C calls to end the running jobs; empty: nothing.
    void OnSecond(std::function<void()> stopRunningJobs);
    bool Requested() const { return count_ > 0; }
    bool StopsRunningJobs() const { return count_ > 1; }

private:
    void Wait();

    sigset_t previousMask_;
    std::atomic<int> count_{0};
    std::atomic<bool> ended_{false};
    std::mutex mutex_;
    std::function<void()> stopRunningJobs_;
    std::thread waiter_;
};
