// The text box of the image size section; focus changes keep the toolkit's own handling.
#pragma once

#include <wx/textctrl.h>

class CustomTextCtrl : public wxTextCtrl {
public:
    CustomTextCtrl(wxWindow* parent, wxWindowID id, const wxString& text,
                   const wxPoint& position = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);

private:
    void OnKillFocus(wxFocusEvent& event);

    wxDECLARE_EVENT_TABLE();
};
