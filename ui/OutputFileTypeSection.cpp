/*
 * Lays out the output file type section in a framed inner panel: three grouped radio buttons, the
 * merge checkbox and a note under it. It then passes the outer sizer to FinishSection.
 */
#include "ui/OutputFileTypeSection.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/SectionFrame.h"
#include "ui/SettingsPanelIds.h"

wxSizer* BuildOutputFileTypeSection(wxWindow* parent, bool fit, bool setSizer)
{
    SectionFrame section = BuildSectionFrame(parent, "Output file type");
    wxPanel* inner = section.inner;

    auto* types = new wxBoxSizer(wxVERTICAL);
    // wxRB_GROUP on the first button starts the group, so TIFF, PS and PDF exclude one another.
    types->Add(new wxRadioButton(inner, ID_OUTPUT_TIFF, _("TIFF"), wxDefaultPosition,
                                 wxDefaultSize, wxRB_GROUP),
               0, wxTOP | wxBOTTOM | wxRIGHT, 2);
    types->Add(new wxRadioButton(inner, ID_OUTPUT_PS, _("PS")), 0, wxTOP | wxBOTTOM | wxRIGHT, 2);
    types->Add(new wxRadioButton(inner, ID_OUTPUT_PDF, _("PDF")), 0, wxTOP | wxBOTTOM | wxRIGHT, 2);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(types, 0, wxLEFT, 5);
    // The checkbox is indented 15 pixels and its note 30, so the note reads as belonging to the
    // option.
    sizer->Add(new wxCheckBox(inner, ID_MERGE_ALL_FILES,
                              _("Merge all files if submitted as a folder")),
               0, wxEXPAND | wxLEFT | wxRIGHT, 15);
    sizer->Add(new wxStaticText(inner, ID_MERGE_NOTE,
                                wxString::Format("(%s)", _("Files with the same page size are recommended"))),
               0, wxEXPAND | wxLEFT | wxRIGHT, 30);
    inner->SetSizer(sizer);

    // Proportion 1 lets the frame take any extra height the outer sizer gets.
    section.outer->Add(section.frame, 1, wxEXPAND | wxALL, 5);
    FinishSection(parent, section.outer, fit, setSizer);
    return section.outer;
}
