#include "ui/PageSizeSection.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/SectionFrame.h"
#include "ui/SettingsPanelIds.h"

wxArrayString ImagePositionLabels()
{
    wxArrayString labels;
    for (const char* label : {"Top Left", "Top Right", "Center", "Bottom Left", "Bottom Right"})
        labels.Add(label);
    return labels;
}

wxSizer* BuildPageSizeSection(wxWindow* parent, bool fit, bool setSizer)
{
    SectionFrame section = BuildSectionFrame(parent, "Page");
    wxPanel* inner = section.inner;
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    sizeRow->Add(new wxStaticText(inner, ID_PAGE_SIZE_LABEL, _("Size:")), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 95);
    sizeRow->Add(new wxComboBox(inner, ID_PAGE_SIZE_BOX, wxEmptyString, wxDefaultPosition,
                                wxSize(150, -1), 0, nullptr, wxCB_DROPDOWN | wxCB_READONLY),
                 0, wxALIGN_CENTER_VERTICAL);
    sizeRow->Add(new wxButton(inner, ID_CUSTOM_PAGE_SIZE_BUTTON, _("Custom...")), 0,
                 wxALIGN_CENTER_VERTICAL);
    sizer->Add(sizeRow);

    auto* orientationRow = new wxBoxSizer(wxHORIZONTAL);
    orientationRow->Add(new wxStaticText(inner, ID_ORIENTATION_LABEL, _("Orientation:")), 0,
                        wxALIGN_CENTER_VERTICAL | wxRIGHT, 65);
    orientationRow->Add(new wxRadioButton(inner, ID_PORTRAIT, _("Portrait_FB"), wxDefaultPosition,
                                          wxDefaultSize, wxRB_GROUP),
                        0, wxALIGN_CENTER_VERTICAL);
    orientationRow->Add(20, 20, 0, wxRIGHT, 100);
    orientationRow->Add(new wxRadioButton(inner, ID_LANDSCAPE, _("Landscape_FB")), 0,
                        wxALIGN_CENTER_VERTICAL);
    orientationRow->Add(20, 20, 0, wxRIGHT, 105);
    orientationRow->Add(new wxCheckBox(inner, ID_AUTO_ROTATE, _("Auto-rotate image")), 0,
                        wxALIGN_CENTER_VERTICAL);
    sizer->Add(orientationRow);

    wxArrayString positions;
    for (const wxString& label : ImagePositionLabels())
        positions.Add(wxGetTranslation(label));
    auto* positionRow = new wxBoxSizer(wxHORIZONTAL);
    positionRow->Add(new wxStaticText(inner, ID_IMAGE_POSITION_LABEL, _("Image position:")), 0,
                     wxALIGN_CENTER_VERTICAL | wxRIGHT, 45);
    positionRow->Add(new wxComboBox(inner, ID_IMAGE_POSITION_BOX, wxEmptyString,
                                    wxDefaultPosition, wxSize(150, -1), positions,
                                    wxCB_DROPDOWN | wxCB_READONLY),
                     0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(positionRow);
    inner->SetSizer(sizer);

    section.outer->Add(section.frame, 0, wxEXPAND | wxALL, 5);
    FinishSection(parent, section.outer, fit, setSizer);
    return section.outer;
}
