// Where a fetchbin keeps its things, and which of the entries dropped into it are its own.
#pragma once

#include <filesystem>
#include <string>

inline constexpr const char* kFolderConfigName = "Folder.cfg";
inline constexpr const char* kCapabilitiesName = "ServerCapabilities.xml";

struct FetchbinLayout {
    std::filesystem::path folder;  // the watched folder itself
    std::filesystem::path work;
    std::filesystem::path fail;
    std::filesystem::path done;    // where inputs go after success
    std::filesystem::path output;  // where outputs go (Done unless configured)
};

// The layout `fetchbin init` makes: Work, Fail and Done inside the folder, outputs into Done.
FetchbinLayout DefaultLayout(const std::filesystem::path& folder);

// Names that never become jobs: Folder.cfg, the capability document, the fetchbin's own folders
// when they lie inside it, hidden files and the usual temporary names of copying programs.
bool IsOwnEntry(const FetchbinLayout& layout, const std::string& name);
