/*
 * Computes a signature for a dropped entry and tracks, per name, when it is next due for a check.
 * The watch calls Touch on each change, asks Due for names whose deadline has passed, and hands
 * each a fresh SignatureOf to Check, which settles a name only when two checks in a row see the
 * same signature.
 */
#include "host/watch/SettleTracker.h"

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

int64_t ChangeTime(const struct stat& st)
{
    // Taking the newer of modification and status change time also counts metadata changes such as
    // a chmod.
    const auto ns = [](const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return std::max(ns(st.st_mtim), ns(st.st_ctim));
}

void Add(EntrySignature& s, const fs::path& path)
{
    struct stat st{};
    // An entry gone between listing and lstat adds nothing instead of failing the whole signature.
    if (::lstat(path.c_str(), &st) != 0)
        return;
    ++s.entries;
    s.bytes += uintmax_t(st.st_size);
    s.latestChange = std::max(s.latestChange, ChangeTime(st));
}

}  // namespace

std::optional<EntrySignature> SignatureOf(const fs::path& entry)
{
    struct stat st{};
    if (::lstat(entry.c_str(), &st) != 0)
        return std::nullopt;
    EntrySignature s;
    Add(s, entry);
    if (S_ISDIR(st.st_mode)) {
        std::error_code ec;
        // An error ends the walk early; the partial signature is still compared at the next check.
        for (fs::recursive_directory_iterator it(entry, ec), end; !ec && it != end; it.increment(ec))
            Add(s, it->path());
    }
    return s;
}

void SettleTracker::Touch(const std::string& name, Clock::time_point now)
{
    // A new name starts without a signature, so its first Check cannot settle it; a known name
    // keeps its last signature and only has its deadline pushed back.
    pending_[name].deadline = now + quiet_;
}

void SettleTracker::Forget(const std::string& name)
{
    pending_.erase(name);
}

std::vector<std::string> SettleTracker::Due(Clock::time_point now) const
{
    std::vector<std::string> due;
    for (const auto& [name, p] : pending_)
        if (p.deadline <= now)
            due.push_back(name);
    return due;
}

bool SettleTracker::Check(const std::string& name, const EntrySignature& signature, Clock::time_point now)
{
    auto it = pending_.find(name);
    if (it == pending_.end())
        return false;
    // Example: Check at t stores signature A with deadline t plus quiet; the next Check seeing A
    // settles and forgets the name, one seeing B stores B and waits again.
    if (it->second.signature == signature) {
        pending_.erase(it);
        return true;
    }
    it->second.signature = signature;
    it->second.deadline = now + quiet_;
    return false;
}

std::optional<SettleTracker::Clock::time_point> SettleTracker::NextDeadline() const
{
    std::optional<Clock::time_point> next;
    for (const auto& [name, p] : pending_)
        if (!next || p.deadline < *next)
            next = p.deadline;
    return next;
}
