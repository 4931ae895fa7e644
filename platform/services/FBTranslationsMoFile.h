// Reader of compiled gettext catalogues (.mo files).
#pragma once

#include <utility>
#include <vector>
#include <wx/string.h>

using TranslationPairs = std::vector<std::pair<wxString, wxString>>;

// Appends every (original, translation) pair of the catalogue at `path`: the singular forms,
// without message contexts, without the header and untranslated entries. A file that is missing
// or damaged adds nothing; a damaged file never makes the reader go beyond its bytes.
void ReadMoFile(const wxString& path, TranslationPairs& pairs);
