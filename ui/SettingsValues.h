// How the panels read and write the values of the settings map, and how they read and show
// decimal numbers typed with the user's decimal separator.
#pragma once

#include <wx/string.h>

#include "Plugin/common/SettingsMap.h"

// An empty value gives the default; otherwise only exactly "1" is true ("true", " 1" are false).
bool ReadFlag(SettingsMap& settings, const wxString& key, bool defaultValue);
// "0" or "1".
wxString FlagText(bool value);
// A length in points as "%f" gives it, always with "." whatever the process locale.
wxString FormatPoints(double value);

// The leading number of a text the user typed with `separator` as the decimal separator; 0 when
// the text does not start with a finite number.
double ParseTypedNumber(const wxString& text, const wxString& separator);
// `value` with `decimals` digits after `separator`, as the user reads numbers.
wxString FormatTypedNumber(double value, int decimals, const wxString& separator);
