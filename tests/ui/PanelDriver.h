// Drives the settings panel's controls by identifier, as a user's clicks would, and answers the
// message boxes that a save may show.
#pragma once

#include <wx/msgdlg.h>
#include <wx/string.h>
#include <wx/testing.h>

class wxWindow;

// Turns a radio button on or toggles a check box, then sends the control's event from it.
void Click(wxWindow* panel, int id);
// Selects an item of a choice or combo box and sends the selection event.
void Choose(wxWindow* panel, int id, const wxString& item);
// Replaces a text box's text; the box sends its text event itself.
void Type(wxWindow* panel, int id, const wxString& text);
// One keystroke: the character goes in at the caret, the caret after it, then the text event.
void TypeKey(wxWindow* window, int id, wxUniChar key);
// Empties a text box and types the text key by key.
void Retype(wxWindow* window, int id, const wxString& text);
long CaretOf(wxWindow* window, int id);

bool IsEnabled(wxWindow* panel, int id);
bool IsOn(wxWindow* panel, int id);
// The text of a text box, or the shown text of a choice or combo box.
wxString TextOf(wxWindow* panel, int id);

// Answers one message box with OK and keeps its text.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    explicit ExpectMessage(wxString* message) : message_(message) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *message_ = dialog->GetMessage();
        return wxID_OK;
    }

private:
    wxString* message_;
};
