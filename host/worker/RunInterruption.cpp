#include "host/worker/RunInterruption.h"

#include <cstdio>
#include <thread>

#include "host/text/Messages.h"

namespace {

sigset_t InterruptOnly()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    return set;
}

}  // namespace

RunInterruption::RunInterruption()
{
    const sigset_t interrupt = InterruptOnly();
    pthread_sigmask(SIG_BLOCK, &interrupt, &previousMask_);
    std::thread(Wait, state_).detach();
}

RunInterruption::~RunInterruption()
{
    // The waiter is not woken to end: waking a thread that has slept all run costs about a
    // quarter of a millisecond, as much as a one-page job's whole delivery. It keeps waiting, now
    // for nothing, and ends with the process; a Ctrl-C it takes from now on ends nothing.
    {
        std::lock_guard lock(state_->mutex);
        state_->ended = true;
        state_->stopRunningJobs = nullptr;
    }
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void RunInterruption::OnSecond(std::function<void()> stopRunningJobs)
{
    std::lock_guard lock(state_->mutex);
    state_->stopRunningJobs = std::move(stopRunningJobs);
}

void RunInterruption::Wait(const std::shared_ptr<State>& state)
{
    const sigset_t interrupt = InterruptOnly();
    for (;;) {
        if (sigwaitinfo(&interrupt, nullptr) != SIGINT)
            continue;
        if (state->ended)
            continue;
        const int count = ++state->count;
        if (count == 1) {
            std::fputs(Tr("fetchbin: interrupted: finishing the running jobs (Ctrl-C again stops them at once)\n"),
                       stderr);
        } else if (count == 2) {
            std::fputs(Tr("fetchbin: interrupted: stopping the running jobs\n"), stderr);
            std::lock_guard lock(state->mutex);
            if (state->stopRunningJobs)
                state->stopRunningJobs();
        }
        std::fflush(stderr);
    }
}
