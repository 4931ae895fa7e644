// Readers of the server capability document. The text is parsed once for all of them (the last
// document parsed on the calling thread is kept); bad input gives false, 0 or an untouched
// output, never an error.
#pragma once

#include <cstdint>
#include <vector>
#include <wx/string.h>

struct SheetInfoEntry {
    wxString PaperName;
    wxString PaperAlias;
    wxString PaperDisplayName;
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
    double Width = 0;
    double Height = 0;
    wxString PSCommand;
};

struct CustomPageSizeLimits {
    double MinMediaWidth = 0;
    double MaxMediaWidth = 0;
    double MinMediaHeight = 0;
    double MaxMediaHeight = 0;
    int32_t LeftHWMargin = 0;
    int32_t RightHWMargin = 0;
    int32_t TopHWMargin = 0;
    int32_t BottomHWMargin = 0;
    wxString command;
    bool SubstrateHeightToLength = false;
};

int HasFetchbinsFeature(const wxString& capabilities);
bool IsCapabilitySet(const wxString& capabilities, const wxString& name);
bool ParseSheetInfo(const wxString& capabilities, std::vector<SheetInfoEntry>& entries);
bool ParseCustomPageSizeInfo(const wxString& capabilities, CustomPageSizeLimits& limits);
bool GetUnits(const wxString& capabilities, wxString& units);
bool GetOSUnit(const wxString& capabilities, wxString& unit);
