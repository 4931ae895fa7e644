// The friendly options of `fetchbin run` turned into the setting keys that the settings panel
// writes for the same choices, so that an option and the panel give the filter the same settings.
#pragma once

#include <optional>
#include <vector>

#include "host/options/CommandLine.h"

// `paperKeys` are the page keys of the chosen paper (empty without --paper); `serverUnit` is the
// unit a size without one is taken in (the server's, as the panel shows it), none when the server
// names neither inch nor mm. Throws UsageError for a value out of the panel's ranges.
std::vector<SettingOverride> FriendlySettings(const FriendlyOptions& options,
                                              const std::vector<SettingOverride>& paperKeys,
                                              std::optional<LengthUnit> serverUnit);

// The label the panel stores for an image position.
const char* ImagePositionLabel(ImagePlacement placement);
