/*
 * Builds the image size section inside a section frame: radio buttons for the size modes, the
 * custom width, height and resolution entries with their unit choices, and then the auto-scale
 * options. Every control carries an identifier from SettingsPanelIds, and the panel class uses
 * these identifiers to find the controls, bind validators and switch them on and off. The order in
 * which controls are created defines their radio groups, and each group that can show no choice
 * gets a hidden extra button.
 */
#include "ui/ImageSizeSection.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "ui/CustomTextCtrl.h"
#include "ui/SectionFrame.h"
#include "ui/SettingsPanelIds.h"

namespace {
const int CELL_FLAGS = wxALIGN_CENTER_VERTICAL | wxALL;

// Each English item is translated when the section is built, so the choices hold translated
// labels.
wxArrayString TranslatedItems(std::initializer_list<const char*> items)
{
    wxArrayString translated;
    for (const char* item : items)
        translated.Add(wxGetTranslation(item));
    return translated;
}

// The label is translated here, so callers pass the English text.
wxRadioButton* RadioButton(wxWindow* parent, int id, const char* label, long style = 0)
{
    return new wxRadioButton(parent, id, wxGetTranslation(label), wxDefaultPosition,
                             wxDefaultSize, style);
}

// Created right after the buttons of its group so that it joins that group; never shown.
void AddModeNoneButton(wxWindow* parent, int id)
{
    auto* none = new wxRadioButton(parent, id, wxEmptyString);
    // The panel selects this hidden button to show a group with no mode chosen.
    none->Hide();
}

void AddSpacer(wxFlexGridSizer* grid)
{
    // Adds an empty 20 by 20 cell that keeps the grid's columns in line.
    grid->Add(20, 20);
}
}

wxSizer* BuildImageSizeSection(wxWindow* parent, bool fit, bool setSizer)
{
    // All controls are children of the inner panel; the outer sizer is what the function returns.
    SectionFrame section = BuildSectionFrame(parent, "Image size");
    wxPanel* inner = section.inner;
    const wxSize fieldSize(110, -1);
    const wxSize unitSize(100, -1);
    const wxArrayString lengthUnits = TranslatedItems({"inch", "mm"});

    // The creation order decides the toolkit's radio groups: {Original Size, Custom Size},
    // {Width:, Height:}, {Resolution:}, {Auto-scale}, {Fit to page, Shrink to fit}.
    wxRadioButton* originalSize = RadioButton(inner, ID_ORIGINAL_SIZE, "Original Size", wxRB_GROUP);
    wxRadioButton* customSize = RadioButton(inner, ID_CUSTOM_SIZE, "Custom Size");
    AddModeNoneButton(inner, ID_SIZE_MODE_NONE);
    auto* constrain = new wxCheckBox(inner, ID_CONSTRAIN_PROPORTIONS, _("Constrain Proportions"));
    wxRadioButton* widthOption = RadioButton(inner, ID_WIDTH_OPTION, "Width:", wxRB_GROUP);
    auto* widthText = new CustomTextCtrl(inner, ID_WIDTH_TEXT, _("Original Width"),
                                         wxDefaultPosition, fieldSize);
    auto* widthUnit = new wxChoice(inner, ID_WIDTH_UNIT, wxDefaultPosition, unitSize, lengthUnits);
    wxRadioButton* heightOption = RadioButton(inner, ID_HEIGHT_OPTION, "Height:");
    auto* heightText = new CustomTextCtrl(inner, ID_HEIGHT_TEXT, _("Original Height"),
                                          wxDefaultPosition, fieldSize);
    auto* heightUnit = new wxChoice(inner, ID_HEIGHT_UNIT, wxDefaultPosition, unitSize, lengthUnits);
    wxRadioButton* forceResolution = RadioButton(inner, ID_FORCE_RESOLUTION, "Resolution:", wxRB_GROUP);
    AddModeNoneButton(inner, ID_RESOLUTION_MODE_NONE);
    auto* resolutionText = new CustomTextCtrl(inner, ID_RESOLUTION_TEXT, _("600"),
                                              wxDefaultPosition, fieldSize);
    auto* resolutionUnit = new wxChoice(inner, ID_RESOLUTION_UNIT, wxDefaultPosition, unitSize,
                                        TranslatedItems({"pixels/inch", "pixels/cm"}));
    wxRadioButton* autoScale = RadioButton(inner, ID_AUTO_SCALE, "Auto-scale", wxRB_GROUP);
    AddModeNoneButton(inner, ID_AUTO_SCALE_MODE_NONE);
    wxRadioButton* fitToPage = RadioButton(inner, ID_FIT_TO_PAGE, "Fit to page", wxRB_GROUP);
    wxRadioButton* shrinkToFit = RadioButton(inner, ID_SHRINK_TO_FIT, "Shrink to fit");
    auto* scaleToPrintable = new wxCheckBox(inner, ID_SCALE_TO_PRINTABLE_AREA,
                                            _("Scale to printable area only"));

    // With five rows and no column count, the 20 items below give four columns, filled row by row:
    // each row is an option, a spacer or text, then a field and its unit.
    auto* modes = new wxFlexGridSizer(5, 0, 0, 0);
    modes->Add(originalSize, 0, CELL_FLAGS, 2);
    AddSpacer(modes);
    AddSpacer(modes);
    AddSpacer(modes);
    modes->Add(customSize, 0, CELL_FLAGS, 2);
    AddSpacer(modes);
    modes->Add(constrain, 0, CELL_FLAGS, 2);
    AddSpacer(modes);
    // The 20-pixel left margin indents the width and height options under Custom Size.
    modes->Add(widthOption, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 20);
    AddSpacer(modes);
    modes->Add(widthText, 0, CELL_FLAGS, 2);
    modes->Add(widthUnit, 0, CELL_FLAGS, 2);
    modes->Add(heightOption, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 20);
    AddSpacer(modes);
    modes->Add(heightText, 0, CELL_FLAGS, 2);
    modes->Add(heightUnit, 0, CELL_FLAGS, 2);
    modes->Add(forceResolution, 0, CELL_FLAGS, 2);
    AddSpacer(modes);
    modes->Add(resolutionText, 0, CELL_FLAGS, 2);
    modes->Add(resolutionUnit, 0, CELL_FLAGS, 2);

    // The unit choices are passed the same width they were created with, 100.
    for (wxWindow* unit : {static_cast<wxWindow*>(widthUnit), static_cast<wxWindow*>(heightUnit),
                           static_cast<wxWindow*>(resolutionUnit)})
        SetMinimumWidth(unit, unitSize.x);

    // The two-column grid puts Auto-scale beside Fit to page; the 60 by 20 spacers fill the first
    // column, so the later options line up under Fit to page.
    auto* scaling = new wxFlexGridSizer(0, 2, 0, 0);
    scaling->Add(autoScale, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 40);
    scaling->Add(fitToPage, 0, CELL_FLAGS, 5);
    scaling->Add(60, 20);
    scaling->Add(shrinkToFit, 0, CELL_FLAGS, 5);
    scaling->Add(60, 20);
    scaling->Add(scaleToPrintable, 0, CELL_FLAGS, 5);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(modes, 0, wxEXPAND | wxALL, 2);
    sizer->Add(scaling, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    inner->SetSizer(sizer);

    // The frame goes into the outer sizer with a 5-pixel margin before FinishSection applies `fit`
    // and `setSizer`.
    section.outer->Add(section.frame, 0, wxEXPAND | wxALL, 5);
    FinishSection(parent, section.outer, fit, setSizer);
    return section.outer;
}
