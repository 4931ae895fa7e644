/*
 * Watches one folder with inotify and reports each entry once it has stayed quiet. WatchFolder
 * feeds every name from an initial scan and from each event into a SettleTracker. It then waits in
 * poll on the inotify descriptor and the StopSignal's eventfd, with a timeout set by the tracker's
 * next deadline. Names that fall due are confirmed by their signature, and by no writer still
 * holding them open, before `settled` is called.
 */
#include "host/watch/FolderWatch.h"

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <system_error>
#include <unistd.h>

#include "host/watch/SettleTracker.h"
#include "host/text/Messages.h"
#include "host/watch/WriterCheck.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowErrno(const std::string& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

class Inotify {
public:
    explicit Inotify(const fs::path& folder)
    {
        // The descriptor is nonblocking, so Drain's read loop ends once the queue is empty instead
        // of blocking.
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ < 0)
            ThrowErrno(Formatted(Tr("cannot watch %s"), folder.c_str()));
        // IN_ONLYDIR makes the watch fail on a non-directory; the self events let Drain notice the
        // folder itself being removed or moved.
        const uint32_t mask = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM |
                              IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
        if (inotify_add_watch(fd_, folder.c_str(), mask) < 0) {
            const int saved = errno;
            close(fd_);
            errno = saved;
            ThrowErrno(Formatted(Tr("cannot watch %s"), folder.c_str()));
        }
    }
    ~Inotify() { close(fd_); }
    int Descriptor() const { return fd_; }

    // Calls changed(name) or gone(name) for each pending event; false when the folder itself went
    // away; rescan() when the kernel dropped events.
    template <typename Changed, typename Gone, typename Rescan>
    bool Drain(Changed changed, Gone gone, Rescan rescan)
    {
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return true;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))
                    return false;
                // Events were lost, so every present entry is touched again. A name deleted
                // meanwhile stays tracked until SignatureOf finds nothing.
                if (event->mask & IN_Q_OVERFLOW) {
                    rescan();
                    continue;
                }
                const std::string name = event->len ? event->name : "";
                if (name.empty())
                    continue;
                // A rename within the folder arrives as MOVED_FROM for the old name and MOVED_TO
                // for the new one: the old name is forgotten and the new one is tracked.
                if (event->mask & (IN_DELETE | IN_MOVED_FROM))
                    gone(name);
                else
                    changed(name);
            }
        }
    }

private:
    int fd_;
};

}  // namespace

StopSignal::StopSignal() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (fd_ < 0)
        ThrowErrno(Tr("cannot create an event"));
}

StopSignal::~StopSignal() { close(fd_); }

// The eventfd counter is never read, so the descriptor stays readable and every later poll returns
// at once.
void StopSignal::Raise()
{
    raised_ = true;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(fd_, &one, sizeof one);
}

void WatchFolder(const fs::path& folder, const FolderWatchOptions& options, const StopSignal& stop)
{
    using Clock = SettleTracker::Clock;
    Inotify inotify(folder);
    SettleTracker tracker(options.quiet);
    const auto consider = [&](const std::string& name) {
        if (!options.ignore || !options.ignore(name))
            tracker.Touch(name, Clock::now());
    };
    const auto scan = [&] {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            consider(it->path().filename().string());
    };
    // The scan runs after the watch is added, so a file created between the two steps is seen by
    // at least one of them.
    scan();
    while (!stop.Raised()) {
        // A timeout of -1 waits without limit while nothing is pending, and a deadline already
        // passed gives 0. Rounding up keeps the wake from coming early: 2.3 ms left gives 3 ms.
        int timeout = -1;
        if (const auto next = tracker.NextDeadline()) {
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now()).count();
            timeout = int(std::max<long long>(0, wait));
        }
        pollfd fds[2] = {{inotify.Descriptor(), POLLIN, 0}, {stop.Descriptor(), POLLIN, 0}};
        if (poll(fds, 2, timeout) < 0 && errno != EINTR)
            ThrowErrno(Formatted(Tr("cannot wait for %s"), folder.c_str()));
        if (stop.Raised())
            break;
        const bool stillThere = inotify.Drain(consider, [&](const std::string& name) { tracker.Forget(name); }, scan);
        if (!stillThere)
            throw std::system_error(ENOENT, std::generic_category(), Formatted(Tr("%s went away"), folder.c_str()));
        const auto now = Clock::now();
        for (const std::string& name : tracker.Due(now)) {
            const auto signature = SignatureOf(folder / name);
            if (!signature) {
                tracker.Forget(name);
            } else if (tracker.Check(name, *signature, now)) {
                if (HeldOpenForWriting(folder / name)) {  // a writer pausing: quiet, not done
                    // Touch restarts the entry's quiet period.
                    tracker.Touch(name, now);
                    continue;
                }
                options.settled(name);
                // Checked after each settled call, so a stop raised inside it ends the watch
                // before the next due name.
                if (stop.Raised())
                    break;
            }
        }
    }
}
