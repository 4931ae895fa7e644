/*
 * Looks up each identifier under `parent` and enables or disables the control found.
 */
#include "ui/EnableControls.h"

#include <wx/window.h>

void EnableControls(wxWindow* parent, ControlIdList ids, bool enable)
{
    for (int id : ids) {
        if (wxWindow* control = wxWindow::FindWindowById(id, parent))
            control->Enable(enable);
    }
}
