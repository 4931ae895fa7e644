// The window of `fetchbin settings`: the filter's panel for one fetchbin, with OK and Cancel.
// OK stores the settings into the fetchbin's Folder.cfg and closes; a save that the panel refuses
// (a value out of range) or that cannot be written keeps the window open.
#pragma once

#include <filesystem>
#include <wx/dialog.h>

#include "Plugin/common/FBPlugin.h"

class FetchbinSettingsDialog : public wxDialog {
public:
    // `filter` has its capabilities and settings already; it builds its panel into the window.
    FetchbinSettingsDialog(wxWindow* parent, FBPlugin& filter, const std::filesystem::path& fetchbin);

    // Stores the panel's settings under the filter's own child of FilterSetting, keeping every
    // other part of Folder.cfg; false when refused or not written.
    bool Save();

private:
    void OnOk(wxCommandEvent& event);

    FBPlugin& filter_;
    std::filesystem::path fetchbin_;
};
