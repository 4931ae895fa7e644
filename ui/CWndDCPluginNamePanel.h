// The header band of the settings panel: the plug-in's name painted on the "HeaderView" theme.
#pragma once

#include <wx/panel.h>

class CWndDCPluginNamePanel : public wxPanel {
public:
    CWndDCPluginNamePanel(wxWindow* parent, wxWindowID id);

    void SetPluginName(const wxString& name);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    wxString name_;

    wxDECLARE_EVENT_TABLE();
};
