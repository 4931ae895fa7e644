// Whether a dropped entry is still being written, as the kernel knows it. Quiet time alone takes
// a scan whose writer pauses; the kernel refuses a read lease (EAGAIN) on a file that any process
// holds open for writing, whenever that process opened it and however many writers there are,
// which inotify's close-after-write cannot tell (it reports one writer's close, not the last).
#pragma once

#include <filesystem>

enum class WriterState { None, Writing, Unknown };

// Unknown where the file system gives no leases (NFS, SMB, FUSE) or the watch may not take one
// (a file of another owner, without CAP_LEASE): the settle time is then the only rule.
WriterState WriterOf(const std::filesystem::path& file);

// True when the entry, or any file inside it at any depth, is known to be open for writing.
bool HeldOpenForWriting(const std::filesystem::path& entry);
