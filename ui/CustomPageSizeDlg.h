// The dialog in which the user types a page size of their own, checked against the server's
// limits for a custom page.
#pragma once

#include <wx/dialog.h>

#include "ui/Units.h"

class wxTextCtrl;

enum CustomPageSizeControlId {
    ID_CUSTOM_WIDTH_LABEL = 19000,
    ID_CUSTOM_WIDTH = 19001,
    ID_CUSTOM_WIDTH_RANGE = 19002,
    ID_CUSTOM_HEIGHT_LABEL = 19003,
    ID_CUSTOM_HEIGHT = 19004,
    ID_CUSTOM_HEIGHT_RANGE = 19005,
    ID_CUSTOM_UNIT_INCH = 19006,
    ID_CUSTOM_UNIT_MM = 19007,
    ID_CUSTOM_UNIT_POINT = 19008,
};

enum class DimensionCheck { Accepted, OutOfRange, BelowPrintableMinimum };

// Below 0.1 (in any unit) or above the maximum is out of range; between 0.1 and the minimum the
// server cannot print the page but it may still be used; exactly 0.1 passes.
DimensionCheck CheckDimension(double value, double minimum, double maximum);

class CustomPageSizeDlg : public wxDialog {
public:
    // Limits, width and height in `unit`. A size outside the limits starts as US Letter, or as
    // the minimum when Letter is outside them too.
    CustomPageSizeDlg(wxWindow* parent, wxWindowID id, const wxString& title, double minimumWidth,
                      double maximumWidth, double minimumHeight, double maximumHeight,
                      double width, double height, Unit_t unit, bool lengthWording);
    ~CustomPageSizeDlg() override;

    // The size as typed, in points, whatever unit the dialog shows; `unit` is always point.
    void GetPageSize(double& width, double& height, Unit_t& unit) const;

private:
    void OnInch(wxCommandEvent& event);
    void OnMillimetre(wxCommandEvent& event);
    void OnPoint(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnWidthText(wxCommandEvent& event);
    void OnHeightText(wxCommandEvent& event);

    void SetLimits(double minimumWidth, double maximumWidth, double minimumHeight,
                   double maximumHeight);
    void ChangeUnit(Unit_t unit);
    // Shows the sizes and limits in the current unit, the limits converted from `previous`.
    void RefreshForUnit(Unit_t previous);
    // Runs the edit rules on a field; the value typed, in points.
    double EditField(wxTextCtrl* field, double maximum, wxString& lastAccepted);
    bool ValidateDimension(double value, double minimum, double maximum, bool isWidth);
    wxString DimensionWord(bool isWidth) const;
    wxString Number(double value) const;

    double width_;
    double height_;
    double maximumWidth_ = 0;
    double maximumHeight_ = 0;
    double minimumWidth_ = 0;
    double minimumHeight_ = 0;
    Unit_t unit_;
    wxString lastAcceptedWidth_;
    wxString lastAcceptedHeight_;
    double widthInPoints_ = 0;
    double heightInPoints_ = 0;
    bool lengthWording_;
    wxString decimalSeparator_;

    wxDECLARE_EVENT_TABLE();
};
