// The factory of the filter's settings panel.
#pragma once

#include <wx/string.h>

class wxWindow;

// Builds the whole panel from the server's capability document: header, input file type line
// and, with `showSettings`, the image size, page and output file type sections. The result is an
// ImageSizePanelWithResolutionTIFF whose controls hold its initial values; the caller loads it.
wxWindow* CreateSettingsPanel(wxWindow* parent, const wxString& capabilities,
                              const wxString& pluginName, const wxString& inputTypes,
                              bool showSettings, bool controlsEnabled);
