// Every setting of the filter: upper-case key to string value. Reads go through operator[],
// which inserts a missing key with an empty value.
#pragma once

#include <wx/hashmap.h>
#include <wx/string.h>

WX_DECLARE_STRING_HASH_MAP(wxString, SettingsMap);

// A flag is true only when its value is exactly "1".
inline bool IsFlagSet(SettingsMap& settings, const wxString& key)
{
    return settings[key] == "1";
}
