// Which entries of a watched folder have stopped changing. An entry is settled once no change was
// seen for the quiet interval and its signature (size and times of everything in it) is the same
// at two checks one interval apart, which also catches writes deep inside a dropped folder.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct EntrySignature {
    uintmax_t entries = 0;
    uintmax_t bytes = 0;
    int64_t latestChange = 0;  // nanoseconds, the newest modification or status change
    bool operator==(const EntrySignature& o) const
    {
        return entries == o.entries && bytes == o.bytes && latestChange == o.latestChange;
    }
    bool operator!=(const EntrySignature& o) const { return !(*this == o); }
};

// None when the entry is gone.
std::optional<EntrySignature> SignatureOf(const std::filesystem::path& entry);

class SettleTracker {
public:
    using Clock = std::chrono::steady_clock;
    explicit SettleTracker(std::chrono::milliseconds quiet) : quiet_(quiet) {}

    // A change was seen: the entry waits a whole interval again.
    void Touch(const std::string& name, Clock::time_point now);
    void Forget(const std::string& name);
    // Entries whose interval has passed, in name order; check each with Check.
    std::vector<std::string> Due(Clock::time_point now) const;
    // True (and the entry is forgotten) when the signature equals the one of the last check;
    // otherwise the entry waits another interval.
    bool Check(const std::string& name, const EntrySignature& signature, Clock::time_point now);
    std::optional<Clock::time_point> NextDeadline() const;
    bool Empty() const { return pending_.empty(); }

private:
    struct Pending {
        Clock::time_point deadline;
        std::optional<EntrySignature> signature;
    };
    std::chrono::milliseconds quiet_;
    std::map<std::string, Pending> pending_;
};
