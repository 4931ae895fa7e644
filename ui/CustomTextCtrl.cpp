/*
 * A text box whose only own behaviour is routing focus loss through its event table; the handler
 * passes the event on, so the toolkit's default focus handling still runs.
 */
#include "ui/CustomTextCtrl.h"

wxBEGIN_EVENT_TABLE(CustomTextCtrl, wxTextCtrl)
    EVT_KILL_FOCUS(CustomTextCtrl::OnKillFocus)
wxEND_EVENT_TABLE()

CustomTextCtrl::CustomTextCtrl(wxWindow* parent, wxWindowID id, const wxString& text,
                               const wxPoint& position, const wxSize& size, long style)
    : wxTextCtrl(parent, id, text, position, size, style)
{
}

void CustomTextCtrl::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
}
