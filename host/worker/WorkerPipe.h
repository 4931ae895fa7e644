// The two pipes between fetchbin and a worker, as the worker sees them.
#pragma once

#include <cerrno>
#include <string>
#include <unistd.h>

constexpr int kWorkerInput = 3;   // jobs from the host
constexpr int kWorkerOutput = 4;  // progress and results to the host

// False when the other end is gone.
inline bool WriteAll(int fd, const std::string& bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}
