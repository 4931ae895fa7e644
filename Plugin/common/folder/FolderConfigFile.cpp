#include "Plugin/common/folder/FolderConfigFile.h"

#include "Plugin/common/core/xml/XmlLoad.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Replaces `to` in one step, so a reader sees the old file or the new one, never a part.
bool ReplaceFile(const wxString& from, const wxString& to)
{
#if defined(_WIN32)
    return MoveFileExW(from.wc_str(), to.wc_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from.fn_str(), to.fn_str()) == 0;
#endif
}

// A Folder.cfg kept as a link stays a link: the file that it points to is the one replaced.
wxString FileBehindLinks(const wxString& path)
{
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(path.fn_str().data(), error);
    return error ? path : wxString(resolved.string().c_str(), wxConvFile);
}

#if !defined(_WIN32)
bool WriteAll(int fd, const char* bytes, size_t size)
{
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd, bytes + done, size - done, off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

wxString Reason(const char* what, int error)
{
    return wxString(what) + ": " + wxString(std::strerror(error));
}

// Beside the file, so that the rename stays on one file system; hidden, so that a watcher of the
// folder does not take it for a job. Created as any new file is (mode 0666 less the umask); a
// file being replaced gives it its own mode and owner. False when the folder takes no new file,
// or the owner cannot be kept (a user updating another user's file): then the file is rewritten
// in place instead.
bool SaveThroughTemporary(const wxString& destination, const char* bytes, size_t size, bool& tried, wxString& why)
{
    struct stat old{};
    const bool replacing = ::stat(destination.fn_str(), &old) == 0;
    const std::filesystem::path folder = std::filesystem::path(destination.fn_str().data()).parent_path();
    std::string temporary;
    int fd = -1;
    for (unsigned attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        char suffix[32];
        static std::atomic<unsigned> counter{0};
        std::snprintf(suffix, sizeof suffix, "%d.%u", int(::getpid()), counter++);
        temporary = (folder / (std::string(".Folder.cfg.") + suffix)).string();
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        why = Reason("cannot make a temporary file beside it", errno);
        return false;
    }
    bool kept = true;
    if (replacing) {
        kept = ::fchmod(fd, old.st_mode & 07777) == 0;
        if (kept && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
            kept = ::fchown(fd, old.st_uid, old.st_gid) == 0;
    }
    bool saved = kept && WriteAll(fd, bytes, size) && ::fsync(fd) == 0;
    if (kept && !saved)
        why = Reason("cannot write the temporary file", errno);
    saved = ::close(fd) == 0 && saved;
    saved = saved && ReplaceFile(wxString(temporary.c_str(), wxConvFile), destination);
    if (!saved)
        ::unlink(temporary.c_str());
    tried = kept;
    return saved;
}

// For a file whose folder takes no new file (or whose owner only an in-place write keeps): the
// new text over the old, the length cut after it, flushed. A write that fails puts the old text
// back, so the file is never left half new.
bool SaveInPlace(const wxString& destination, const char* bytes, size_t size, wxString& why)
{
    const int fd = ::open(destination.fn_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        why += (why.empty() ? "" : "; ") + Reason("cannot open it for writing", errno);
        return false;
    }
    std::string old;
    char buffer[65536];
    for (ssize_t n; (n = ::pread(fd, buffer, sizeof buffer, off_t(old.size()))) > 0;)
        old.append(buffer, size_t(n));
    bool saved = WriteAll(fd, bytes, size) && ::ftruncate(fd, off_t(size)) == 0 && ::fsync(fd) == 0;
    if (!saved) {
        why += (why.empty() ? "" : "; ") + Reason("cannot write it in place", errno);
        if (WriteAll(fd, old.data(), old.size()) && ::ftruncate(fd, off_t(old.size())) == 0)
            ::fsync(fd);
    }
    ::close(fd);
    return saved;
}
#endif

}  // namespace

wxString FolderConfigPath(const wxString& folder)
{
    return wxFileName(folder, "Folder", "cfg").GetFullPath();
}

bool LoadFolderConfig(const wxString& path, wxXmlDocument& document)
{
    return LoadXmlFile(path, document);
}

bool SaveFolderConfig(const wxXmlDocument& document, const wxString& path, wxString* why)
{
    wxMemoryOutputStream text;
    if (!document.Save(text, 2))
        return false;
    const size_t size = text.GetSize();
    const char* bytes = static_cast<const char*>(text.GetOutputStreamBuffer()->GetBufferStart());
    // The toolkit writes characters that XML cannot hold (control characters from a setting,
    // say) as they are; such a file would no longer load, and the fetchbin would lose its
    // configuration. The old file stays instead.
    if (!WouldLoadAsXml(bytes, size)) {
        if (why)
            *why = size > MAX_XML_BYTES ? "the file would be larger than the 2 MB an XML document may have"
                                        : "the settings hold characters that XML cannot carry";
        return false;
    }

    wxLogNull quiet;
    const wxString destination = FileBehindLinks(path);
#if defined(_WIN32)
    wxFileName target(destination);
    target.MakeAbsolute();
    wxFile file;
    const wxString temporary = wxFileName::CreateTempFileName(target.GetPathWithSep() + ".Folder.cfg.", &file);
    if (temporary.empty())
        return false;
    bool saved = file.Write(bytes, size) == size && file.Flush();
    saved = file.Close() && saved;
    saved = saved && ReplaceFile(temporary, destination);
    if (!saved)
        wxRemoveFile(temporary);
    (void)why;
    return saved;
#else
    wxString reason;
    bool tried = false;
    if (SaveThroughTemporary(destination, bytes, size, tried, reason))
        return true;
    const bool saved = !tried && wxFileExists(destination) && SaveInPlace(destination, bytes, size, reason);
    if (!saved && why)
        *why = reason;
    return saved;
#endif
}
