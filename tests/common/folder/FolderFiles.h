// File helpers of the Folder.cfg tests.
#pragma once

#include <string>
#include <vector>
#include <wx/string.h>

#include "tests/common/TestSupport.h"

// The path of `name` inside the folder.
std::string In(const TempFolder& folder, const std::string& name);
void WriteText(const std::string& path, const std::string& text);
// The bytes of a file; empty when it cannot be read.
std::string ReadText(const std::string& path);
// The names in a folder, sorted.
std::vector<std::string> Names(const wxString& folder);
