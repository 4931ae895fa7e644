// The validator of the decimal entry boxes: digits and the user's decimal separator only.
#pragma once

#include <wx/string.h>
#include <wx/valtext.h>

// Numeric filter without signs, exponents and the decimal separator that is not the user's.
wxTextValidator CreateDecimalValidator(wxString* target, const wxString& decimalSeparator);
