// Which submitted files the filter takes: extension tif or tiff and a TIFF header.
#pragma once

#include <wx/string.h>

#include <wx/strconv.h>

// A path that the file-name encoding cannot hold is taken by its extension alone, and only when
// the output is TIFF (it is then passed on unconverted). The toolkit's file-name encoding on
// Linux holds every path; `fileNames` stands for it.
bool IsTiffInput(const wxString& path, bool outputTiff, const wxMBConv& fileNames = wxConvFile);
