// The frame shared by the settings sections: a heading, then a one-pixel line of the theme's
// frame colour around an inner panel that holds the section's controls.
#pragma once

#include <wx/string.h>

class wxBoxSizer;
class wxPanel;
class wxSizer;
class wxWindow;

struct SectionFrame {
    wxBoxSizer* outer;  // heading, then the frame panel; the caller adds the frame panel
    wxPanel* frame;
    wxPanel* inner;     // parent of the section's controls
};

// Builds the heading and the two panels; `heading` is passed through the translation lookup.
SectionFrame BuildSectionFrame(wxWindow* parent, const wxString& heading);
// The builders' common tail: with `setSizer` the outer sizer becomes the parent's sizer, and with
// `fit` too the parent takes its size hints from it.
void FinishSection(wxWindow* parent, wxSizer* outer, bool fit, bool setSizer);

// Gives a control at least `width` pixels and never less than its content needs: the widths were
// chosen for other toolkits' fonts and arrows, and a box must not clip its items.
void SetMinimumWidth(wxWindow* control, int width);
