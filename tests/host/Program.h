// Runs the built fetchbin as an operator would, without a shell: arguments as given, standard
// output and error captured.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The process's own environment, copied into each child's environment after any extra entries.
extern char** environ;

// Both folders are read from the environment on each call; FB_BUILD_DIR must name the folder that
// holds the built fetchbin.
inline std::filesystem::path BuildDir() { return std::getenv("FB_BUILD_DIR"); }
inline std::filesystem::path SourceDir() { return std::getenv("FB_SOURCE_DIR"); }
inline std::filesystem::path Fetchbin() { return BuildDir() / "fetchbin"; }

// A started program; its output is read as it comes.
class Process {
public:
    // Connects the child's standard output and error to two pipes, spawns args[0] as a path with
    // no PATH search, and keeps only the pipes' read ends; args must not be empty.
    Process(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {},
            const std::filesystem::path& workingFolder = {})
    {
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0)
            std::abort();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        // The child closes its copies of the read ends, so only the parent holds them.
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        if (!workingFolder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
        // Extra entries come before the inherited ones, so a lookup that takes the first match for
        // a name sees the test's value.
        std::vector<std::string> env(extraEnv);
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
        std::vector<char*> argv, envp;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const auto& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // If the parent kept its write ends, reads would never see end of file after the child
        // exits, and Wait would keep pumping.
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~Process()
    {
        // A child still running when the object goes away is killed and reaped, so no zombie is
        // left.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            Wait();
        }
        close(out_);
        close(err_);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Reads what is there within `timeout`; true once `text` has appeared on standard output or error.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout)
    {
        // Each pass checks, then reads for up to 100 ms, so a call can overrun the timeout by
        // about that much; the final check covers output that came in the last read.
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (stdout_.find(text) != std::string::npos || stderr_.find(text) != std::string::npos)
                return true;
            Pump(100);
        }
        return stdout_.find(text) != std::string::npos || stderr_.find(text) != std::string::npos;
    }
    void Signal(int signal) { kill(pid_, signal); }
    pid_t Pid() const { return pid_; }
    // The exit status, or 128 + the signal's number.
    int Wait()
    {
        // Drains both pipes to end of file before waitpid, so a child that fills a pipe is never
        // left blocked while the parent waits on it; a child killed by SIGKILL (9) gives 128 + 9 =
        // 137.
        while (Pump(100)) {
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    const std::string& Out() const { return stdout_; }
    const std::string& Err() const { return stderr_; }

private:
    // False once both streams are at their end.
    bool Pump(int milliseconds)
    {
        // A descriptor of -1 makes poll skip that entry, so an ended stream is not read again.
        pollfd fds[2] = {{outEnded_ ? -1 : out_, POLLIN, 0}, {errEnded_ ? -1 : err_, POLLIN, 0}};
        // On a timeout or a poll error nothing is read; the result only says whether a stream is
        // still open.
        if (poll(fds, 2, milliseconds) <= 0)
            return !(outEnded_ && errEnded_);
        char buffer[4096];
        for (int i = 0; i < 2; ++i) {
            // POLLHUP counts too, so the final read that returns 0 happens and marks the stream
            // ended.
            if (!(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            // A read of zero and a read error both end that stream.
            if (n > 0)
                (i == 0 ? stdout_ : stderr_).append(buffer, size_t(n));
            else
                (i == 0 ? outEnded_ : errEnded_) = true;
        }
        return !(outEnded_ && errEnded_);
    }

    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    // Wait sets exited_, so the destructor does not signal a process id that was already reaped.
    bool outEnded_ = false, errEnded_ = false, exited_ = false;
    std::string stdout_, stderr_;
};

struct Result {
    int status;
    std::string out, err;
};

// Blocks until the program ends, then copies out everything it wrote.
inline Result RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                         const std::filesystem::path& workingFolder = {})
{
    Process p(args, env, workingFolder);
    const int status = p.Wait();
    return {status, p.Out(), p.Err()};
}

// Puts the built fetchbin's path in front, so callers pass only its arguments.
inline Result RunFetchbin(std::vector<std::string> args, const std::vector<std::string>& env = {})
{
    args.insert(args.begin(), Fetchbin().string());
    return RunProgram(args, env);
}
