// The lowest layer of the settings panel: output file type (TIFF, PostScript, PDF) and merging.
// Choosing TIFF freezes the page and image size controls of the upper layers.
#pragma once

#include <wx/panel.h>

#include "Plugin/common/SettingsMap.h"

class OutputFileTypePanelWithTIFF : public wxPanel {
public:
    OutputFileTypePanelWithTIFF(wxWindow* parent, bool showSettings, bool controlsEnabled);

    // Attaches a validator to each control of the layer.
    virtual bool BindValidators();
    // Writes the layer's values; false when a value is out of range.
    virtual bool SaveSettings(SettingsMap& settings);
    // Reads the layer's values, sets the enabled states and fills the controls.
    virtual bool LoadSettings(SettingsMap& settings);

protected:
    bool ShowsSettings() const { return showSettings_; }
    bool ControlsEnabled() const { return controlsEnabled_; }

private:
    void OnTiff(wxCommandEvent& event);
    void OnPostScript(wxCommandEvent& event);
    void OnPdf(wxCommandEvent& event);
    void OnMergeAllFiles(wxCommandEvent& event);

    void TurnMergingOff();
    // Only while the TIFF lock holds: enables or disables every page and image size control and
    // resets the image size mode to "Original Size".
    void EnablePageAndImageControls(bool enable);

    bool mergeAllFiles_ = false;
    bool tiffOutput_ = true;
    bool psOutput_ = false;
    bool pdfOutput_ = false;
    bool showSettings_;
    bool controlsEnabled_;
    bool tiffLock_ = false;

    wxDECLARE_EVENT_TABLE();
};
