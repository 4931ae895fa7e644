// Layout of the "Page" section: size, orientation, auto-rotation and image position.
#pragma once

#include <wx/arrstr.h>

class wxSizer;
class wxWindow;

// The width of the size box and the image position box, and so of their items' room.
extern const int PAGE_BOX_WIDTH;

// The image position labels in the order the box lists them, untranslated.
wxArrayString ImagePositionLabels();

wxSizer* BuildPageSizeSection(wxWindow* parent, bool fit, bool setSizer);
