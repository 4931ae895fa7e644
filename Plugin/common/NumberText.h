// Numbers in documents and settings: always "." as the decimal separator, whatever the process
// locale, so a host running in a comma locale reads and writes the same text.
#pragma once

#include <cstdint>
#include <wx/string.h>

// True and `value` set when the whole text, white space around it aside, is a finite decimal
// number; otherwise `value` keeps what it held.
bool ParseDecimal(const wxString& text, double& value);
// True and `value` set when the whole text, white space around it aside, is a base-10 whole
// number that fits in 32 bits;
// otherwise `value` keeps what it held.
bool ParseWholeNumber(const wxString& text, int32_t& value);
// Fixed notation with the given number of decimals: FormatDecimal(595, 6) is "595.000000".
wxString FormatDecimal(double value, int decimals);
