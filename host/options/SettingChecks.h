// What `fetchbin run` refuses before anything is read: a --set of a key the filter does not know
// or of a value the settings panel would not store, and options that cannot apply to the output.
#pragma once

#include <string>
#include <vector>

#include "host/options/CommandLine.h"

// Throws UsageError naming the key and what is valid (every known key, for an unknown one).
// Ranges are the panel's; a length or resolution is checked in the unit set beside it, or, with
// none, in the widest of its units.
void CheckSettingOverrides(const std::vector<SettingOverride>& sets);

// The page and image size options given ("--paper", "--fit"...), which TIFF output ignores: it
// passes the files on as they are.
std::vector<std::string> PageOptionsGiven(const FriendlyOptions& options);
