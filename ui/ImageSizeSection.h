// Layout of the "Image size" section: the four size modes with their fields and options.
#pragma once

class wxSizer;
class wxWindow;

wxSizer* BuildImageSizeSection(wxWindow* parent, bool fit, bool setSizer);
