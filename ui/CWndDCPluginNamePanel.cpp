/*
 * Draws a 22-pixel header band that fills its area with the background colour and writes the
 * stored plug-in name in the "HeaderView" theme's font and text colour.
 */
#include "ui/CWndDCPluginNamePanel.h"

#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/pen.h>

#include "platform/services/Divoza.h"

namespace {
const Theme& HeaderTheme()
{
    return Divoza::GetThemeService()->GetTheme("HeaderView");
}
}

wxBEGIN_EVENT_TABLE(CWndDCPluginNamePanel, wxPanel)
    EVT_PAINT(CWndDCPluginNamePanel::OnPaint)
    EVT_SIZE(CWndDCPluginNamePanel::OnSize)
wxEND_EVENT_TABLE()

CWndDCPluginNamePanel::CWndDCPluginNamePanel(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(-1, 22), wxTAB_TRAVERSAL | wxNO_BORDER)
{
    // The background is taken from the theme once, while the font and text colour are looked up
    // again on every paint.
    SetBackgroundColour(HeaderTheme().backgroundColour);
}

void CWndDCPluginNamePanel::SetPluginName(const wxString& name)
{
    name_ = name;
    Refresh();
}

void CWndDCPluginNamePanel::OnPaint(wxPaintEvent&)
{
    const Theme& theme = HeaderTheme();
    wxPaintDC dc(this);
    const wxRect area = GetClientRect();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetFont(theme.font);
    dc.SetTextForeground(theme.textColour);
    dc.DrawRectangle(area);
    // The name is drawn 8 pixels in and 4 down; the transparent pen lets the rectangle fill the
    // band without an outline.
    dc.DrawText(name_, 8, 4);
}

void CWndDCPluginNamePanel::OnSize(wxSizeEvent& event)
{
    event.Skip();
}
