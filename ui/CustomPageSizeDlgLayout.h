// Layout of the custom page size dialog: the two fields with their ranges, the units, OK/Cancel.
#pragma once

class wxSizer;
class wxWindow;

// With `setSizer` the sizer becomes the dialog's, and with `fit` too the dialog fits it. The
// second dimension is called "Length" with `lengthWording`, else "Height".
wxSizer* BuildCustomPageSizeLayout(wxWindow* dialog, wxWindow* parent, bool fit, bool setSizer,
                                   bool lengthWording);
