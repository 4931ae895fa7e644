/*
 * Places files and folders under the first free numbered name without replacing an existing entry,
 * using renameat2 with RENAME_NOREPLACE or a fallback, and writes whole files through a temporary
 * and a rename. On one file system a move is a rename in place; across file systems the source is
 * copied to a hidden temporary in the destination folder, flushed, renamed onto a free name and
 * only then removed. Errors surface as std::filesystem_error built from errno.
 */
#include "host/jobs/OutputNames.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "host/jobs/WriteAll.h"

namespace fs = std::filesystem;

namespace {

// Reads errno at the moment of the call, so callers restore errno first whenever cleanup calls may
// have changed it.
[[noreturn]] void ThrowErrno(const std::string& what, const fs::path& a, const fs::path& b = {})
{
    throw fs::filesystem_error(what, a, b, std::error_code(errno, std::generic_category()));
}

enum class Placed { Done, Taken, OtherFileSystem };

// rename() that refuses to replace. File systems without RENAME_NOREPLACE get link()+unlink() for
// files, and for folders a check before the rename.
Placed RenameNoReplace(const fs::path& from, const fs::path& to)
{
    int rc = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    // EINVAL means the file system does not support the flag. For a folder errno is set to EEXIST
    // beforehand so that a taken name reads as Taken; link() never replaces and fails with EEXIST
    // or EXDEV by itself.
    if (rc != 0 && errno == EINVAL) {
        if (fs::is_directory(from)) {
            errno = EEXIST;
            rc = fs::exists(to) ? -1 : ::rename(from.c_str(), to.c_str());
        } else if ((rc = ::link(from.c_str(), to.c_str())) == 0) {
            ::unlink(from.c_str());
        }
    }
    if (rc == 0)
        return Placed::Done;
    if (errno == EEXIST)
        return Placed::Taken;
    if (errno == EXDEV)
        return Placed::OtherFileSystem;
    ThrowErrno("cannot move", from, to);
}

void SyncFile(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        ThrowErrno("cannot open", path);
    const int rc = ::fsync(fd);
    ::close(fd);
    if (rc != 0)
        ThrowErrno("cannot flush", path);
}

fs::path HiddenTemporary(const fs::path& folder, const std::string& name)
{
    // The process id keeps two fetchbin processes apart, the leading dot hides the temporary, and
    // the name ends in .part.
    return folder / (".fetchbin-" + std::to_string(::getpid()) + "-" + name + ".part");
}

fs::path PlaceTemporary(const fs::path& temporary, const fs::path& folder, const std::string& name)
{
    for (unsigned n = 1;; ++n) {
        const fs::path target = folder / NumberedName(name, n);
        if (RenameNoReplace(temporary, target) == Placed::Done)
            return target;
    }
}

fs::path CopyInto(const fs::path& source, const fs::path& folder, const std::string& name)
{
    const fs::path temporary = HiddenTemporary(folder, name);
    try {
        // Clears a leftover from an earlier attempt under the same temporary name before copying.
        fs::remove_all(temporary);
        // copy_symlinks copies links as links; only a regular file is flushed afterwards, a copied
        // folder is not.
        fs::copy(source, temporary, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        if (fs::is_regular_file(temporary))
            SyncFile(temporary);
        // The temporary lies in the destination folder, so these renames stay on one file system.
        return PlaceTemporary(temporary, folder, name);
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(temporary, ignored);
        throw;
    }
}

}  // namespace

std::string NumberedName(const std::string& name, unsigned n)
{
    if (n <= 1)
        return name;
    const auto dot = name.rfind('.');
    // dot > 0 keeps a leading dot from counting as an extension: ".profile" becomes ".profile
    // (2)", while "a.tar.gz" becomes "a.tar (2).gz".
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot) : "";
    return stem + " (" + std::to_string(n) + ")" + extension;
}

fs::path MoveWithoutReplacing(const fs::path& source, const fs::path& folder, const std::string& name)
{
    for (unsigned n = 1;; ++n) {
        const fs::path target = folder / NumberedName(name, n);
        switch (RenameNoReplace(source, target)) {
        case Placed::Done:
            return target;
        case Placed::Taken:
            continue;
        case Placed::OtherFileSystem: {
            // Numbering starts again from the plain name inside CopyInto; the source is removed
            // only after the copy has taken its name.
            const fs::path placed = CopyInto(source, folder, name);
            fs::remove_all(source);
            return placed;
        }
        }
    }
}

fs::path CopyWithoutReplacing(const fs::path& source, const fs::path& folder, const std::string& name)
{
    return CopyInto(source, folder, name);
}

void WriteFileAtomically(const fs::path& path, const std::string& text)
{
    // The temporary sits beside the target so that the final rename stays on one file system;
    // O_TRUNC reuses a leftover temporary.
    const fs::path temporary = path.parent_path() / ("." + path.filename().string() + ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        ThrowErrno("cannot write", temporary);
    if (!WriteAll(fd, text)) {
        // errno is saved around close and unlink so that the thrown error reports the failed write
        // itself.
        const int saved = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        errno = saved;
        ThrowErrno("cannot write", temporary);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        ThrowErrno("cannot write", path);
    }
}
