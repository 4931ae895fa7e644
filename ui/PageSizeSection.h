// Layout of the "Page" section: size, orientation, auto-rotation and image position.
#pragma once

#include <wx/arrstr.h>

class wxSizer;
class wxWindow;

// The image position labels in the order the box lists them, untranslated.
wxArrayString ImagePositionLabels();

wxSizer* BuildPageSizeSection(wxWindow* parent, bool fit, bool setSizer);
