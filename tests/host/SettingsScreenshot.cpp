// Draws the `fetchbin settings` window of a fetchbin and saves it as a PNG, for the README.
// Usage: fetchbin_settings_screenshot FETCHBIN OUTPUT.png (under a display, Xvfb will do).
#include <clocale>
#include <cstdio>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "host/settings/Catalogues.h"
#include "host/config/FetchbinConfig.h"
#include "host/plugin/PluginLibrary.h"
#include "host/settings/SettingsDialog.h"
#include "host/text/WxText.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: fetchbin_settings_screenshot FETCHBIN OUTPUT.png\n", stderr);
        return 2;
    }
    // As fetchbin itself: messages (GTK's stock buttons too) in the user's language, numbers in C.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    int toolkitArgc = 1;  // the toolkit would take our arguments for its options
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(toolkitArgc, argv) || !wxTheApp->CallOnInit())
        return 1;
    wxInitAllImageHandlers();
    LoadCatalogues();
    int status = 0;
    {
        const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
        const PluginLibrary plugin(DefaultPluginPath());
        FilterObject filter = plugin.NewFilter();
        filter->SetServerCapabilities(ReadFetchbinCapabilities(folder));
        filter->RestoreSettings(ReadFetchbinSettings(folder, "KYV.TIFF.1").get());
        auto* dialog = new FetchbinSettingsDialog(nullptr, *filter, folder);
        dialog->Show();
        // Let the window lay itself out and paint before it is read back from the screen.
        for (int i = 0; i < 40; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(25);
        }
        const wxRect area = dialog->GetScreenRect();
        wxBitmap shot(area.width, area.height);
        {
            wxScreenDC screen;
            wxMemoryDC memory(shot);
            memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
        }
        if (!shot.SaveFile(argv[2], wxBITMAP_TYPE_PNG))
            status = 1;
        dialog->Destroy();
        wxTheApp->Yield(true);
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return status;
}
