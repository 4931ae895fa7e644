/*
 * Builds a one-row section: a fixed label, then the caller's input file types as static text. It
 * hands the outer sizer to FinishSection with the caller's fit and setSizer flags.
 */
#include "ui/InputFileTypeSection.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/SectionFrame.h"
#include "ui/SettingsPanelIds.h"

wxSizer* BuildInputFileTypeSection(wxWindow* parent, bool fit, bool setSizer,
                                   const wxString& inputTypes)
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The row sits in an outer vertical sizer so the 5-pixel border surrounds the whole line.
    outer->Add(row, 0, wxEXPAND | wxALL, 5);
    row->Add(new wxStaticText(parent, ID_INPUT_FILE_TYPE_LABEL, _("Input file type:")), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 15);
    row->Add(new wxStaticText(parent, ID_INPUT_FILE_TYPES, inputTypes), 0,
             wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    FinishSection(parent, outer, fit, setSizer);
    return outer;
}
