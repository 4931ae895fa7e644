// Layout of the "Output file type" section: TIFF, PS, PDF and the merge option.
#pragma once

class wxSizer;
class wxWindow;

wxSizer* BuildOutputFileTypeSection(wxWindow* parent, bool fit, bool setSizer);
