/*
 * Builds the custom page size dialog's sizer tree. A three-column grid holds a label, an entry box
 * and a range text for the width and for the height (or length), and a boxed column beside it
 * holds three unit radio buttons. An OK/Cancel row sits at the bottom right. Every control carries
 * an identifier from the dialog's header, so the dialog code can find it after the build. The
 * outermost sizer is returned whatever the flags.
 */
#include "ui/CustomPageSizeDlgLayout.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/CustomPageSizeDlg.h"

namespace {
// The blanks keep room for the real ranges, which replace these texts at once.
const char* const RANGE_ROOM = "              ";
}

// With `setSizer` false the dialog is left untouched, `fit` has no effect and the returned sizer
// is the caller's to attach.
wxSizer* BuildCustomPageSizeLayout(wxWindow* dialog, wxWindow*, bool fit, bool setSizer,
                                   bool lengthWording)
{
    const wxSize fieldSize(80, -1);
    const int cellFlags = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL;

    // Zero rows with three columns lets the rows grow as items arrive, so each group of three Adds
    // below forms one row: label, box, range.
    auto* fields = new wxFlexGridSizer(0, 3, 0, 0);
    fields->Add(new wxStaticText(dialog, ID_CUSTOM_WIDTH_LABEL, _("Width:")), 0, cellFlags, 5);
    fields->Add(new wxTextCtrl(dialog, ID_CUSTOM_WIDTH, wxEmptyString, wxDefaultPosition, fieldSize),
                0, cellFlags, 5);
    fields->Add(new wxStaticText(dialog, ID_CUSTOM_WIDTH_RANGE, wxString("(0.01 - 13.00)") + RANGE_ROOM),
                0, cellFlags, 5);
    fields->Add(new wxStaticText(dialog, ID_CUSTOM_HEIGHT_LABEL,
                                 lengthWording ? _("Length:") : _("Height:")),
                0, cellFlags, 5);
    fields->Add(new wxTextCtrl(dialog, ID_CUSTOM_HEIGHT, wxEmptyString, wxDefaultPosition, fieldSize),
                0, cellFlags, 5);
    fields->Add(new wxStaticText(dialog, ID_CUSTOM_HEIGHT_RANGE, wxString("(0.01 - 19.00)") + RANGE_ROOM),
                0, cellFlags, 5);

    auto* units = new wxStaticBoxSizer(wxVERTICAL, dialog, _("Units"));
    // The unit buttons are parented to the static box, not to the dialog, because the box sizer
    // lays out the box's own children inside its frame.
    wxWindow* box = units->GetStaticBox();
    units->AddSpacer(8);
    // wxRB_GROUP on the first button starts the group, so inch, mm and point exclude each other.
    units->Add(new wxRadioButton(box, ID_CUSTOM_UNIT_INCH, _("inch"), wxDefaultPosition,
                                 wxDefaultSize, wxRB_GROUP),
               0, wxLEFT | wxRIGHT, 12);
    units->AddSpacer(10);
    units->Add(new wxRadioButton(box, ID_CUSTOM_UNIT_MM, _("mm")), 0, wxLEFT | wxRIGHT, 12);
    units->AddSpacer(10);
    units->Add(new wxRadioButton(box, ID_CUSTOM_UNIT_POINT, _("point")), 0, wxLEFT | wxRIGHT, 12);
    units->AddSpacer(8);

    // Two columns put the field grid on the left and the units box to its right.
    auto* content = new wxFlexGridSizer(0, 2, 0, 0);
    content->Add(fields, 0, wxALL, 25);
    content->Add(units, 0, wxALIGN_RIGHT | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // The stock identifiers let the toolkit's default dialog handling close the dialog with the
    // matching return code.
    buttons->Add(new wxButton(dialog, wxID_OK, _("OK")), 0, wxALL, 1);
    buttons->Add(new wxButton(dialog, wxID_CANCEL, _("Cancel")), 0, wxALL, 1);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(content, 0, wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 3);
    if (setSizer) {
        dialog->SetSizer(sizer);
        // SetSizeHints resizes the dialog to the sizer's minimum size and makes that its minimum.
        if (fit)
            sizer->SetSizeHints(dialog);
    }
    return sizer;
}
