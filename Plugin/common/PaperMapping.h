// The page keys of a settings map for one paper of the server.
#pragma once

#include "Plugin/common/CapabilityDocument.h"
#include "Plugin/common/SettingsMap.h"

// Writes FORCEPAGESIZEX, FORCEPAGESIZEY, IMAGEEABLESIZELLX/LLY/URX/URY (from Left, Top, Right,
// Bottom in that order) and PAGESIZE_COMMAND; lengths in points with "%f", whatever the locale.
void ApplyPaperToSettings(const SheetInfoEntry& paper, SettingsMap& settings);
