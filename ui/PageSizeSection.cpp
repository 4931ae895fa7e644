/*
 * Builds the framed Page section in three rows: the paper size box with a Custom button, the
 * orientation buttons with auto-rotate, and the image position box. The labels are created first
 * so their measured widths can set one shared column where every row's control starts.
 */
#include "ui/PageSizeSection.h"

#include <algorithm>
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

// Minimum width for both combo boxes; PageSizePanelWithTIFF also applies it when sizing the page
// size box.
const int PAGE_BOX_WIDTH = 150;

// Returned untranslated; BuildPageSizeSection translates each one when filling the position box.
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

    auto* sizeLabel = new wxStaticText(inner, ID_PAGE_SIZE_LABEL, _("Size:"));
    auto* orientationLabel = new wxStaticText(inner, ID_ORIENTATION_LABEL, _("Orientation:"));
    auto* positionLabel = new wxStaticText(inner, ID_IMAGE_POSITION_LABEL, _("Image position:"));
    // The gaps after the labels line the controls up in one column; a label wider in this font
    // than the gaps allow for moves the column rather than crowding its row.
    const std::pair<wxStaticText*, int> labels[] = {
        {sizeLabel, 95}, {orientationLabel, 65}, {positionLabel, 45}};
    // The column is the largest label width plus its gap. If the labels measure 40, 80 and 90
    // pixels, the sums are 135, 145 and 135, so the column is 145 and the gaps become 105, 65 and
    // 55.
    int column = 0;
    for (const auto& [label, gap] : labels)
        column = std::max(column, label->GetBestSize().x + gap);
    const auto gapAfter = [column](wxStaticText* label) { return column - label->GetBestSize().x; };

    // Created empty and read-only; its entries are appended later by
    // PageSizePanelWithTIFF::BindValidators.
    auto* sizeBox = new wxComboBox(inner, ID_PAGE_SIZE_BOX, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, 0, nullptr, wxCB_DROPDOWN | wxCB_READONLY);
    SetMinimumWidth(sizeBox, PAGE_BOX_WIDTH);
    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    sizeRow->Add(sizeLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gapAfter(sizeLabel));
    sizeRow->Add(sizeBox, 0, wxALIGN_CENTER_VERTICAL);
    sizeRow->Add(new wxButton(inner, ID_CUSTOM_PAGE_SIZE_BUTTON, _("Custom...")), 0,
                 wxALIGN_CENTER_VERTICAL);
    sizer->Add(sizeRow);

    auto* orientationRow = new wxBoxSizer(wxHORIZONTAL);
    orientationRow->Add(orientationLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                        gapAfter(orientationLabel));
    orientationRow->Add(new wxRadioButton(inner, ID_PORTRAIT, _("Portrait_FB"), wxDefaultPosition,
                                          wxDefaultSize, wxRB_GROUP),
                        0, wxALIGN_CENTER_VERTICAL);
    // Each 20-by-20 spacer plus its right border, 120 and 125 pixels in all, sets a fixed distance
    // between the orientation controls.
    orientationRow->Add(20, 20, 0, wxRIGHT, 100);
    orientationRow->Add(new wxRadioButton(inner, ID_LANDSCAPE, _("Landscape_FB")), 0,
                        wxALIGN_CENTER_VERTICAL);
    orientationRow->Add(20, 20, 0, wxRIGHT, 105);
    orientationRow->Add(new wxCheckBox(inner, ID_AUTO_ROTATE, _("Auto-rotate image")), 0,
                        wxALIGN_CENTER_VERTICAL);
    sizer->Add(orientationRow);

    wxArrayString positions;
    // Each label is translated here, so the box shows the user's language while
    // ImagePositionLabels stays in English.
    for (const wxString& label : ImagePositionLabels())
        positions.Add(wxGetTranslation(label));
    auto* positionBox = new wxComboBox(inner, ID_IMAGE_POSITION_BOX, wxEmptyString,
                                       wxDefaultPosition, wxDefaultSize, positions,
                                       wxCB_DROPDOWN | wxCB_READONLY);
    SetMinimumWidth(positionBox, PAGE_BOX_WIDTH);
    auto* positionRow = new wxBoxSizer(wxHORIZONTAL);
    positionRow->Add(positionLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gapAfter(positionLabel));
    positionRow->Add(positionBox, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(positionRow);
    inner->SetSizer(sizer);

    // Proportion 0 keeps the frame at its natural height in the outer sizer.
    section.outer->Add(section.frame, 0, wxEXPAND | wxALL, 5);
    FinishSection(parent, section.outer, fit, setSizer);
    return section.outer;
}
