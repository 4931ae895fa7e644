#include "host/watch/WriterCheck.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

WriterState WriterOf(const fs::path& file)
{
    // A writer that opens the file while the lease is held breaks it: the kernel then signals
    // SIGIO, whose default would end the watch. The lease is let go at once, so nothing is lost.
    static std::once_flag ignoreLeaseBreaks;
    std::call_once(ignoreLeaseBreaks, [] { std::signal(SIGIO, SIG_IGN); });

    struct stat st{};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return WriterState::None;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == EWOULDBLOCK ? WriterState::Writing : WriterState::Unknown;
    WriterState state = WriterState::None;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0)
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
    else
        state = errno == EAGAIN ? WriterState::Writing : WriterState::Unknown;
    ::close(fd);
    return state;
}

bool HeldOpenForWriting(const fs::path& entry)
{
    if (WriterOf(entry) == WriterState::Writing)
        return true;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(entry, ec)))
        return false;
    for (fs::recursive_directory_iterator it(entry, ec), end; !ec && it != end; it.increment(ec))
        if (WriterOf(it->path()) == WriterState::Writing)
            return true;
    return false;
}
