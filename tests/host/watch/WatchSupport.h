// What the watch tests share: samples, folder listings, waiting for the watch, dropping entries.
#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../Program.h"

inline std::filesystem::path Sample(const std::string& name) { return SourceDir() / "samples" / name; }

inline void CopySample(const std::filesystem::path& sample, const std::filesystem::path& to)
{
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(sample, to);
}

inline std::vector<std::string> Names(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Polls the file system (the test's side only) until the condition holds, at most 60 s.
template <typename Condition>
bool Eventually(Condition condition)
{
    using namespace std::chrono_literals;
    for (auto end = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < end;) {
        if (condition())
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return condition();
}

// Copies into the fetchbin the way people do: the entry appears, then fills.
inline void Drop(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

inline std::unique_ptr<Process> StartWatch(const std::filesystem::path& fetchbin,
                                           const std::vector<std::string>& env = {},
                                           const std::string& settle = "200")
{
    return std::make_unique<Process>(
        std::vector<std::string>{Fetchbin().string(), "watch", "--settle", settle, fetchbin.string()}, env);
}
