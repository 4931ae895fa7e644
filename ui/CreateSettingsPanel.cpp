/*
 * Builds the TIFF settings panel from the capability document: papers, custom size limits and
 * units are parsed and handed to the panel, then a header, the input file type line and the
 * optional sections are stacked in a vertical sizer. Validators are bound only after every control
 * exists, and values move into the controls last.
 */
#include "ui/CreateSettingsPanel.h"

#include <vector>
#include <wx/sizer.h>

#include "Plugin/common/CapabilityDocument.h"
#include "ui/CWndDCPluginNamePanel.h"
#include "ui/ImageSizePanelWithResolutionTIFF.h"
#include "ui/ImageSizeSection.h"
#include "ui/InputFileTypeSection.h"
#include "ui/OutputFileTypeSection.h"
#include "ui/PageSizeList.h"
#include "ui/PageSizeSection.h"

wxWindow* CreateSettingsPanel(wxWindow* parent, const wxString& capabilities,
                              const wxString& pluginName, const wxString& inputTypes,
                              bool showSettings, bool controlsEnabled)
{
    std::vector<SheetInfoEntry> papers;
    CustomPageSizeLimits limits;
    wxString units;
    wxString osUnit;
    ParseSheetInfo(capabilities, papers);
    ParseCustomPageSizeInfo(capabilities, limits);
    GetUnits(capabilities, units);
    GetOSUnit(capabilities, osUnit);

    auto* panel = new ImageSizePanelWithResolutionTIFF(parent, showSettings, controlsEnabled);
    // A server unit of "point", in any letter case, is replaced by the OS unit; any other unit is
    // used as given.
    panel->SetServerUnit(units.IsSameAs("point", false) ? osUnit : units);
    panel->SetPageSizeNames(PageSizeBoxNames(papers));
    panel->SetPageSizeRecords(papers);
    panel->SetCustomPageSizeLimits(limits);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* header = new CWndDCPluginNamePanel(panel, wxID_ANY);
    header->SetPluginName(pluginName);
    sizer->Add(header, 0, wxEXPAND);
    sizer->Add(BuildInputFileTypeSection(panel, false, false, inputTypes), 0, wxEXPAND | wxALL, 5);
    // Without showSettings, the panel holds only the header and the input file type line.
    if (showSettings) {
        for (wxSizer* section : {BuildImageSizeSection(panel, false, false),
                                 BuildPageSizeSection(panel, false, false),
                                 BuildOutputFileTypeSection(panel, false, false)})
            sizer->Add(section, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    }
    panel->SetSizer(sizer);
    sizer->SetSizeHints(panel);

    panel->BindValidators();
    panel->TransferDataToWindow();
    // The size box has only now received the papers, which may need more room.
    sizer->SetSizeHints(panel);
    return panel;
}
