// The settings window module's one export.
#include "host/settings/SettingsWindow.h"

#include <wx/app.h>
#include <wx/init.h>

#include "host/settings/Catalogues.h"
#include "host/settings/SettingsDialog.h"

extern "C" FB_PLUGIN_EXPORT int RunSettingsWindow(char* programName, FBPlugin& filter,
                                                  const std::filesystem::path& fetchbin)
{
    // The toolkit would take fetchbin's own arguments for its options: give it the program name only.
    int argc = 1;
    char* argv[] = {programName, nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return kNoDisplay;
    LoadCatalogues();
    auto* dialog = new FetchbinSettingsDialog(nullptr, filter, fetchbin);
    const bool saved = dialog->ShowModal() == wxID_OK;
    dialog->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return saved ? kSettingsSaved : kNothingSaved;
}
