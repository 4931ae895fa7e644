// What the filter asks of its settings panel. The panel lives in a module of its own
// (libfbtiff_panel.so beside the plug-in), so that converting never loads the window toolkit:
// the filter reaches the panel only through these calls.
#pragma once

#include <wx/string.h>

#include "Plugin/common/SettingsMap.h"

class wxWindow;

struct TiffPanelCalls {
    // Builds the whole panel into `parent` from the server's capability document; null when the
    // panel cannot be made.
    wxWindow* (*create)(wxWindow* parent, const wxString& capabilities, bool supported);
    // Loads the panel's controls from the map.
    void (*load)(wxWindow* panel, SettingsMap& settings);
    // Moves the panel's values into the map; false when the panel refuses them. A window that is
    // not the filter's panel has nothing to give and is not refused.
    bool (*save)(wxWindow* panel, SettingsMap& settings);
};

// The panel module's one export.
using GetTiffPanelCallsFn = const TiffPanelCalls* (*)();
inline constexpr char kGetTiffPanelCalls[] = "GetTiffPanelCalls";
