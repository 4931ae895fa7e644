// The page keys of a settings map for a custom page size.
#pragma once

#include <wx/string.h>

#include "Plugin/common/CapabilityDocument.h"
#include "Plugin/common/SettingsMap.h"
#include "ui/Units.h"

// "\n612 792 0 0 1" followed by the server's command: the operands of a custom page size
// invocation (width, height, offsets, orientation), the sizes truncated to whole points.
wxString CustomPageSizeCommand(double width, double height, const wxString& serverCommand);

// Writes FORCEPAGESIZEX/Y, the imageable area from the hardware margins (left, bottom,
// width - right, height - top), CUSTOMPAGEWIDTH/HEIGHT, CUSTOMPAGETUNIT, CUSTOMPAGESIZE = "1"
// and PAGESIZE_COMMAND. Width and height are in points.
void ApplyCustomPageSize(double width, double height, Unit_t unit,
                         const CustomPageSizeLimits& limits, SettingsMap& settings);
