// Enables or disables a list of controls found by identifier below a window.
#pragma once

#include "ui/SettingsPanelIds.h"

class wxWindow;

// Controls missing from the window tree are passed over.
void EnableControls(wxWindow* parent, ControlIdList ids, bool enable);
