/*
 * Builds the boxed frame of a settings section and the sizer and width steps the section builders
 * share. The caller fills the inner panel, adds the frame panel to the outer sizer, then calls
 * FinishSection.
 */
#include "ui/SectionFrame.h"

#include <algorithm>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/services/Divoza.h"

SectionFrame BuildSectionFrame(wxWindow* parent, const wxString& heading)
{
    const Theme& theme = Divoza::GetThemeService()->GetTheme("Default");
    SectionFrame section{};
    section.outer = new wxBoxSizer(wxVERTICAL);
    section.outer->Add(new wxStaticText(parent, wxID_ANY, wxGetTranslation(heading)), 0, wxLEFT, 10);

    section.frame = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxNO_BORDER);
    section.frame->SetBackgroundColour(theme.frameColour);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    section.frame->SetSizer(frameSizer);

    section.inner = new wxPanel(section.frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxNO_BORDER);
    section.inner->SetBackgroundColour(theme.backgroundColour);
    // The one-pixel border on each side lets the frame colour show around the inner panel as a
    // line.
    frameSizer->Add(section.inner, 1, wxEXPAND | wxALL, 1);
    return section;
}

void FinishSection(wxWindow* parent, wxSizer* outer, bool fit, bool setSizer)
{
    if (!setSizer)
        return;
    parent->SetSizer(outer);
    if (fit)
        outer->SetSizeHints(parent);
}

void SetMinimumWidth(wxWindow* control, int width)
{
    // Drops any cached best size so that GetBestSize measures the current content; the -1 leaves
    // the height free.
    control->InvalidateBestSize();
    control->SetMinSize(wxSize(std::max(width, control->GetBestSize().x), -1));
}
