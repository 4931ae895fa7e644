// The line that names the input file types the filter accepts.
#pragma once

#include <wx/string.h>

class wxSizer;
class wxWindow;

wxSizer* BuildInputFileTypeSection(wxWindow* parent, bool fit, bool setSizer,
                                   const wxString& inputTypes);
