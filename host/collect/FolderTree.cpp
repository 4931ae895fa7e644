/*
 * Lists the subfolders directly inside one folder, leaving out hidden names and setting links to
 * folders aside with a reason. Both lists are sorted in the same case-insensitive order. The
 * listing stops quietly at the first directory error and returns what was found up to then.
 */
#include "host/collect/FolderTree.h"

#include <algorithm>

#include "host/text/Messages.h"

namespace fs = std::filesystem;

namespace {

// Ignoring case first, then exactly: the filter's order for the files of a folder.
bool NameOrder(const fs::path& a, const fs::path& b)
{
    const std::string x = a.filename().string(), y = b.filename().string();
    // Only ASCII letters are folded; the bytes of multibyte UTF-8 characters compare unchanged.
    const auto lower = [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    const bool less = std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                                   [&](char p, char q) { return lower(p) < lower(q); });
    const bool greater = std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end(),
                                                      [&](char p, char q) { return lower(p) < lower(q); });
    // Names that are equal ignoring case fall back to exact byte order, e.g. "Scan" before "scan"
    // since 'S' is 0x53 and 's' is 0x73, which keeps the ordering strict.
    return less || (!greater && x < y);
}

}  // namespace

Subfolders ListSubfolders(const fs::path& folder)
{
    Subfolders found;
    std::error_code ec;
    // An unreadable folder or a failed step ends the loop without an exception.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code statError;
        // is_directory follows links, so a link to a folder passes here and is told apart below; a
        // stat error counts as not a folder.
        if (name.empty() || name[0] == '.' || !it->is_directory(statError))
            continue;
        if (it->is_symlink(statError))
            found.skipped.push_back({it->path(), Tr("a link to a folder, not followed")});
        else
            found.folders.push_back(it->path());
    }
    std::sort(found.folders.begin(), found.folders.end(), NameOrder);
    std::sort(found.skipped.begin(), found.skipped.end(),
              [](const SkippedEntry& a, const SkippedEntry& b) { return NameOrder(a.path, b.path); });
    return found;
}
