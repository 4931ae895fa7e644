// A dropped or named folder collected with its subfolders: the filter collects one folder's own
// files, so each visible subfolder is handed to it as a folder of its own, at any depth.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct SkippedEntry {
    std::filesystem::path path;
    std::string reason;
};

struct Subfolders {
    std::vector<std::filesystem::path> folders;  // in the order the filter gives files
    std::vector<SkippedEntry> skipped;           // links to folders: never followed
};

// The subfolders directly inside `folder`; hidden ones are left out, as the filter leaves out
// hidden files.
Subfolders ListSubfolders(const std::filesystem::path& folder);
