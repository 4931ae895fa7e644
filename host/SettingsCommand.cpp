/*
 * Opens the filter's settings dialog for one fetchbin folder. It reads the folder's layout and
 * capabilities, starts wxWidgets by hand, and gives a new filter object the capabilities and the
 * saved settings before showing the dialog modally. The inner block ends the filter and the
 * plug-in before wxEntryCleanup, so the toolkit shuts down last.
 */
#include "host/SettingsCommand.h"

#include <cstdio>
#include <wx/app.h>
#include <wx/init.h>

#include "host/Catalogues.h"
#include "host/FetchbinConfig.h"
#include "host/PluginLibrary.h"
#include "host/SettingsDialog.h"

namespace fs = std::filesystem;

int SettingsCommand(const CommandLine& command, char* programName)
{
    const fs::path folder = fs::absolute(command.operands.front()).lexically_normal();
    ReadFetchbinLayout(folder);  // refuses a folder that is not a fetchbin
    const wxString capabilities = ReadFetchbinCapabilities(folder);

    // The toolkit would take fetchbin's own arguments for its options: give it the program name only.
    int argc = 1;
    char* argv[] = {programName, nullptr};
    wxApp::SetInstance(new wxApp);
    // wxEntryStart needs the app instance set first; failure of either step is taken to mean there
    // is no display.
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fputs("fetchbin: settings needs a display (is DISPLAY set?)\n", stderr);
        return 2;
    }
    LoadCatalogues();
    {
        // A plug-in path given on the command line replaces the default one beside the program.
        const PluginLibrary plugin(command.plugin.empty() ? DefaultPluginPath() : command.plugin);
        FilterObject filter = plugin.NewFilter();
        filter->SetServerCapabilities(capabilities);
        wxString id;
        filter->GetId(id);
        // The saved settings are looked up by the filter's own identifier, so GetId must come
        // first.
        filter->RestoreSettings(ReadFetchbinSettings(folder, id).get());
        auto* dialog = new FetchbinSettingsDialog(nullptr, *filter, folder);
        const bool saved = dialog->ShowModal() == wxID_OK;
        dialog->Destroy();
        wxTheApp->ProcessPendingEvents();
        std::printf(saved ? "settings saved in %s\n" : "nothing saved in %s\n", (folder / "Folder.cfg").c_str());
        // The filter is released before OnExit, while the library that made it is still loaded.
        filter.reset();
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return 0;
}
