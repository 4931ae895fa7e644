// The filter's settings panel behind the calls the filter makes of it.
#pragma once

#include "tiff/panel/PanelCalls.h"

// For the panel module, and for programs that link the panel in (the panel's tests).
const TiffPanelCalls& TiffPanel();
