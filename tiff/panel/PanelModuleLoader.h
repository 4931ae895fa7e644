// Finds the panel module beside the plug-in and loads it, once per process.
#pragma once

#include "tiff/panel/PanelCalls.h"

// The panel's calls from libfbtiff_panel.so in the plug-in's folder; null when the module is not
// installed or is not the filter's panel module (the filter then offers no panel).
const TiffPanelCalls* LoadPanelModule();
