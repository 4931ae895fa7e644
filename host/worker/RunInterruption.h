// Ctrl-C during `fetchbin run`. The first asks the run to finish the jobs that are running and
// start no other; the second ends the running ones at once. Either way the run says so and ends
// with status 130, having delivered only complete outputs.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <signal.h>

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
    bool Requested() const { return state_->count > 0; }
    bool StopsRunningJobs() const { return state_->count > 1; }

private:
    // Shared with the waiting thread, which may outlive this object.
    struct State {
        std::atomic<int> count{0};
        std::atomic<bool> ended{false};
        std::mutex mutex;
        std::function<void()> stopRunningJobs;
    };
    static void Wait(const std::shared_ptr<State>& state);

    sigset_t previousMask_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
