// The top layer of the settings panel and the class the filter creates: how large each image is
// placed (original size, a custom size, a forced resolution or automatic scaling).
#pragma once

#include "ui/PageSizePanelWithTIFF.h"

class wxTextCtrl;

class ImageSizePanelWithResolutionTIFF : public PageSizePanelWithTIFF {
public:
    ImageSizePanelWithResolutionTIFF(wxWindow* parent, bool showSettings, bool controlsEnabled);

    bool BindValidators() override;
    bool SaveSettings(SettingsMap& settings) override;
    bool LoadSettings(SettingsMap& settings) override;

    // Keeps exactly one of the four mode buttons shown as chosen, whatever the radio groups do.
    bool TransferDataToWindow() override;

    // The unit the server measures in; it decides the default unit of the custom image size.
    void SetServerUnit(const wxString& unit) { serverUnit_ = unit; }

private:
    void OnOriginalSize(wxCommandEvent& event);
    void OnCustomSize(wxCommandEvent& event);
    void OnForceResolution(wxCommandEvent& event);
    void OnAutoScale(wxCommandEvent& event);
    void OnConstrainProportions(wxCommandEvent& event);
    void OnWidthOption(wxCommandEvent& event);
    void OnHeightOption(wxCommandEvent& event);
    void OnWidthText(wxCommandEvent& event);
    void OnHeightText(wxCommandEvent& event);
    void OnResolutionText(wxCommandEvent& event);
    void OnWidthUnit(wxCommandEvent& event);
    void OnHeightUnit(wxCommandEvent& event);
    void OnResolutionUnit(wxCommandEvent& event);
    void OnFitToPage(wxCommandEvent& event);
    void OnShrinkToFit(wxCommandEvent& event);
    void OnScaleToPrintableArea(wxCommandEvent& event);

    // Loads keep one size mode, the one the conversion takes: the first stored as "1" in the
    // order original size, custom size, resolution, auto-scale; none gives original size.
    void KeepOneMode(bool originalSizeStored);
    void EnableModeOptions();
    void EnableCustomSize();
    void ApplyConstrain(bool constrained);
    void SelectDimension(bool widthChosen);
    void SwitchLengthUnit(int choiceId, int textId, wxString& text, wxString& unit);
    wxString DefaultLengthText(const wxString& unit) const;
    void ShowModeGroup(int noneId, std::initializer_list<std::pair<int, bool>> buttons);

    bool ValidateImageSize();
    bool ValidateSizeValue(const wxString& text, const wxString& unit, int textId);
    bool ValidateResolution();
    void ReplaceRejectedValue(int textId, const wxString& replacement);

    bool originalSize_ = true;
    bool customSize_ = false;
    bool forceResolution_ = false;
    bool constrainProportions_ = true;
    bool widthOption_ = true;
    bool heightOption_ = false;
    bool fitToPage_ = true;
    bool shrinkToFit_ = false;
    bool scaleToPrintableArea_ = false;
    bool forceAutoScale_ = false;
    wxString widthText_ = "0.25";
    wxString widthUnit_;
    wxString heightText_ = "0.25";
    wxString heightUnit_;
    wxString resolutionText_ = "600";
    wxString resolutionUnit_;
    wxString decimalSeparator_ = ".";
    wxString serverUnit_;

    wxDECLARE_EVENT_TABLE();
};
