// Fills the placeholders of a translated message.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Replaces, for each index in order, the first occurrence of placeholders[i] by values[i].
// Arrays of different or zero length leave the text unchanged.
wxString ReplacePlaceholders(const wxString& text, const wxArrayString& placeholders,
                             const wxArrayString& values);
