// Small real files for the recognition and collecting tests.
#pragma once

#include <string>
#include <wx/string.h>

// Writes a one-image 2 x 2 grey TIFF, little-endian ("II") or big-endian ("MM").
void WriteTinyTiff(const wxString& path, bool bigEndian);
// The first bytes of a JPEG/JFIF file.
std::string JpegBytes();
