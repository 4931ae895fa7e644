// Writing a whole buffer to a file descriptor, as write(2) may take only part of it.
#pragma once

#include <cerrno>
#include <string>
#include <unistd.h>

// Goes on after signals; false when the descriptor takes no more (a pipe whose reader is gone, a
// full disk), with errno set by the failing write.
inline bool WriteAll(int fd, const std::string& bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}
