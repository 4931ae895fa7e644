// Paths and texts between the host's std::filesystem / UTF-8 side and the filter's wxString side.
#pragma once

#include <filesystem>
#include <string>
#include <wx/string.h>

inline wxString ToWx(const std::filesystem::path& path) { return wxString(path.c_str(), *wxConvFileName); }
inline wxString ToWx(const std::string& text) { return wxString::FromUTF8(text.c_str()); }
inline std::filesystem::path PathFromWx(const wxString& path)
{
    return std::filesystem::path(std::string(path.fn_str()));
}
inline std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }
