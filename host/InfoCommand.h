// `fetchbin info`: loads the plug-in and prints its record.
#pragma once

#include <wx/string.h>

// Prints to standard output; returns the exit status (0, or 2 when the plug-in cannot be used).
int RunInfoCommand(const wxString& pluginPath);
