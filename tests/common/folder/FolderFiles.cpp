/*
 * Helpers for the folder tests: a path inside a TempFolder, raw byte writes and reads of a file,
 * and a sorted listing of a folder, so that tests can compare file contents and leftover entries
 * exactly.
 */
#include "FolderFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

std::string In(const TempFolder& folder, const std::string& name)
{
    return std::string(folder.Path().utf8_str()) + "/" + name;
}

void WriteText(const std::string& path, const std::string& text)
{
    // Binary mode writes the bytes unchanged. The temporary stream is flushed and closed at the
    // end of the statement, so the file is complete before the caller reads it.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path)
{
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

std::vector<std::string> Names(const wxString& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(folder.utf8_str())))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
