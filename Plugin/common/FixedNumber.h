// Numbers written for files and settings: fixed decimals with ".", whatever the process locale.
#pragma once

#include <wx/string.h>

// As "%.*f" formats in the C locale. (wxString::FromCDouble follows the process locale here.)
wxString FormatFixed(double value, int decimals);
