// The page layer of the settings panel: a paper of the server or a custom size, orientation,
// auto-rotation and where the image sits on the page.
#pragma once

#include <vector>
#include <wx/arrstr.h>

#include "Plugin/common/CapabilityDocument.h"
#include "ui/OutputFileTypePanelWithTIFF.h"
#include "ui/Units.h"

class wxComboBox;

class PageSizePanelWithTIFF : public OutputFileTypePanelWithTIFF {
public:
    PageSizePanelWithTIFF(wxWindow* parent, bool showSettings, bool controlsEnabled);

    bool BindValidators() override;
    bool SaveSettings(SettingsMap& settings) override;
    bool LoadSettings(SettingsMap& settings) override;

    // The server's papers: their display names, their records and the custom size limits.
    virtual void SetPageSizeNames(wxArrayString names);
    virtual void SetCustomPageSizeLimits(CustomPageSizeLimits limits);
    virtual void SetPageSizeRecords(std::vector<SheetInfoEntry> records);

protected:
    // Lists the custom size (width and height in points) in the custom size unit and selects it.
    void AppendCustomSizeEntry(double width, double height);

private:
    struct CustomEntry {
        wxString text;
        double width;   // points
        double height;  // points
    };

    void OnPortrait(wxCommandEvent& event);
    void OnLandscape(wxCommandEvent& event);
    void OnAutoRotate(wxCommandEvent& event);
    void OnSelectionChanged(wxCommandEvent& event);
    void OnCustomPageSize(wxCommandEvent& event);

    wxComboBox* SizeBox();
    // A custom entry chosen again in the size box is the custom size it names; any other
    // unlisted entry is no custom size.
    void TakeSelectedCustomEntry();

    bool portrait_ = true;
    bool landscape_ = false;
    bool autoRotate_ = false;
    bool customPageSize_ = false;
    double customWidth_ = 0;   // points
    double customHeight_ = 0;  // points
    wxString selectedPageSize_;
    wxString imagePosition_;
    wxArrayString pageSizeNames_;
    std::vector<SheetInfoEntry> pageSizeRecords_;
    CustomPageSizeLimits customSizeLimits_;
    Unit_t customSizeUnit_ = UNIT_INCH;
    std::vector<CustomEntry> customEntries_;

    wxDECLARE_EVENT_TABLE();
};
