/*
 * Puts the settings panel factory and the panel's load and save behind the filter's call table;
 * each call first checks that the window really is the TIFF panel.
 */
#include "tiff/panel/TiffPanel.h"

#include "ui/CreateSettingsPanel.h"
#include "ui/ImageSizePanelWithResolutionTIFF.h"

namespace {

wxWindow* Create(wxWindow* parent, const wxString& capabilities, bool supported)
{
    // The filter's `supported` flag both shows the settings sections and enables the controls; a
    // window of any other type comes back as null.
    return wxDynamicCast(CreateSettingsPanel(parent, capabilities, "TIFF", ".tiff, .tif", supported, supported),
                         ImageSizePanelWithResolutionTIFF);
}

void Load(wxWindow* window, SettingsMap& settings)
{
    if (auto* panel = wxDynamicCast(window, ImageSizePanelWithResolutionTIFF))
        panel->LoadSettings(settings);
}

bool Save(wxWindow* window, SettingsMap& settings)
{
    auto* panel = wxDynamicCast(window, ImageSizePanelWithResolutionTIFF);
    if (!panel)
        return true;
    panel->TransferDataFromWindow();
    return panel->SaveSettings(settings);
}

}  // namespace

const TiffPanelCalls& TiffPanel()
{
    static const TiffPanelCalls calls{Create, Load, Save};
    return calls;
}
