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
#include <sys/stat.h>
#endif

namespace {

// The new file keeps the permissions of the one it replaces.
void TakePermissionsOf(const wxString& path, wxFile& file)
{
#if !defined(_WIN32)
    struct stat status;
    if (stat(path.fn_str(), &status) == 0)
        fchmod(file.fd(), status.st_mode & 07777);
#else
    (void)path;
    (void)file;
#endif
}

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

}  // namespace

wxString FolderConfigPath(const wxString& folder)
{
    return wxFileName(folder, "Folder", "cfg").GetFullPath();
}

bool LoadFolderConfig(const wxString& path, wxXmlDocument& document)
{
    return LoadXmlFile(path, document);
}

bool SaveFolderConfig(const wxXmlDocument& document, const wxString& path)
{
    wxMemoryOutputStream text;
    if (!document.Save(text, 2))
        return false;
    const size_t size = text.GetSize();
    const char* bytes = static_cast<const char*>(text.GetOutputStreamBuffer()->GetBufferStart());
    // The toolkit writes characters that XML cannot hold (control characters from a setting,
    // say) as they are; such a file would no longer load, and the fetchbin would lose its
    // configuration. The old file stays instead.
    wxXmlDocument reread;
    if (!LoadXmlBytes(bytes, size, reread))
        return false;

    wxLogNull quiet;
    const wxString destination = FileBehindLinks(path);
    wxFileName target(destination);
    target.MakeAbsolute();
    wxFile file;
    // Beside the file, so that the rename stays on one file system; hidden, so that a watcher of
    // the folder does not take it for a job.
    const wxString temporary =
        wxFileName::CreateTempFileName(target.GetPathWithSep() + ".Folder.cfg.", &file);
    if (temporary.empty())
        return false;
    TakePermissionsOf(destination, file);
    bool saved = file.Write(bytes, size) == size && file.Flush();
    saved = file.Close() && saved;
    saved = saved && ReplaceFile(temporary, destination);
    if (!saved)
        wxRemoveFile(temporary);
    return saved;
}
