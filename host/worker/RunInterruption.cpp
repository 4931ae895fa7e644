#include "host/worker/RunInterruption.h"

#include <cstdio>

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
    waiter_ = std::thread([this] { Wait(); });
}

RunInterruption::~RunInterruption()
{
    // The waiter takes this one as the end, not as an interruption.
    ended_ = true;
    pthread_kill(waiter_.native_handle(), SIGINT);
    waiter_.join();
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void RunInterruption::OnSecond(std::function<void()> stopRunningJobs)
{
    std::lock_guard lock(mutex_);
    stopRunningJobs_ = std::move(stopRunningJobs);
}

void RunInterruption::Wait()
{
    const sigset_t interrupt = InterruptOnly();
    for (;;) {
        if (sigwaitinfo(&interrupt, nullptr) != SIGINT)
            continue;
        if (ended_)
            return;
        const int count = ++count_;
        if (count == 1) {
            std::fputs(Tr("fetchbin: interrupted: finishing the running jobs (Ctrl-C again stops them at once)\n"),
                       stderr);
        } else if (count == 2) {
            std::fputs(Tr("fetchbin: interrupted: stopping the running jobs\n"), stderr);
            std::lock_guard lock(mutex_);
            if (stopRunningJobs_)
                stopRunningJobs_();
        }
        std::fflush(stderr);
    }
}
