/*
 * Builds the layout `fetchbin init` makes and decides which names in a fetchbin are never jobs.
 * IsOwnEntry first rejects by name pattern. It then checks whether any of the four layout folders
 * lies directly in the watched folder under that name.
 */
#include "host/config/FetchbinLayout.h"

#include <array>

namespace fs = std::filesystem;

namespace {

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsInside(const fs::path& folder, const fs::path& entry, const std::string& name)
{
    // Both parents are compared after weakly_canonical, so links and "./" spellings still match.
    // Example: work /a/Scans/Work and name "Work" have the parent /a/Scans, which is the folder,
    // so it is own. An output at /b/Out does not make a dropped "Out" own.
    return !entry.empty() && entry.filename() == name &&
           fs::weakly_canonical(entry.parent_path()) == fs::weakly_canonical(folder);
}

}  // namespace

FetchbinLayout DefaultLayout(const fs::path& folder)
{
    FetchbinLayout layout;
    layout.folder = folder;
    layout.work = folder / "Work";
    layout.fail = folder / "Fail";
    layout.done = folder / "Done";
    layout.output = layout.done;
    return layout;
}

bool IsOwnEntry(const FetchbinLayout& layout, const std::string& name)
{
    // Hidden names and leading "~" or "#" are rejected. The suffix test below is case-sensitive,
    // so "scan.TMP" still becomes a job.
    if (name.empty() || name[0] == '.' || name[0] == '~' || name[0] == '#' || name == kFolderConfigName ||
        name == kCapabilitiesName)
        return true;
    static const std::array<const char*, 9> temporarySuffixes = {
        "~", ".tmp", ".temp", ".part", ".partial", ".crdownload", ".download", ".swp", ".filepart"};
    for (const char* suffix : temporarySuffixes)
        if (EndsWith(name, suffix))
            return true;
    for (const fs::path* own : {&layout.work, &layout.fail, &layout.done, &layout.output})
        if (IsInside(layout.folder, *own, name))
            return true;
    return false;
}
