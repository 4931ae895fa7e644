/*
 * Runs the settings window for one fetchbin. It checks that the folder is a fetchbin, reads its
 * capability document, loads the window module at run time and gives the plug-in's filter to the
 * window. The filter gets the server capabilities and then the saved settings, or fresh ones. A
 * missing display gives exit status 2; any other window result prints where settings were or were
 * not saved and gives 0.
 */
#include "host/commands/SettingsCommand.h"

#include <cstdio>
#include <dlfcn.h>

#include "host/config/FetchbinConfig.h"
#include "host/plugin/PluginLibrary.h"
#include "host/install/ProgramFiles.h"
#include "host/settings/SettingsWindow.h"
#include "host/text/Messages.h"

namespace fs = std::filesystem;

namespace {

RunSettingsWindowFn LoadSettingsWindow()
{
    const fs::path module =
        CompanionPath("libfetchbin_settings.so", "../lib/fetchbin/libfetchbin_settings.so");
    // The toolkit keeps the window classes' records until the process ends: the module stays mapped.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    const char* reason = handle ? nullptr : dlerror();
    // dlsym is only tried when dlopen succeeded, so a null `reason` means the module loaded but
    // lacks the entry point, and the message says so.
    auto run = handle ? reinterpret_cast<RunSettingsWindowFn>(dlsym(handle, kRunSettingsWindow)) : nullptr;
    if (!run)
        throw PluginLoadError(Formatted(Tr("settings needs the settings window module %s (%s); it comes with the "
                                           "fetchbin-settings package"),
                                        module.c_str(), reason ? reason : Tr("it has no settings window")));
    return run;
}

}  // namespace

int SettingsCommand(const CommandLine& command, char* programName)
{
    const fs::path folder = fs::absolute(command.operands.front()).lexically_normal();
    // This runs before the module is loaded, so a wrong folder is reported even on a system
    // without the settings package.
    ReadFetchbinLayout(folder);  // refuses a folder that is not a fetchbin
    const wxString capabilities = ReadFetchbinCapabilities(folder);
    const RunSettingsWindowFn runWindow = LoadSettingsWindow();

    const PluginLibrary plugin(command.plugin.empty() ? DefaultPluginPath() : command.plugin);
    FilterObject filter = plugin.NewFilter();
    filter->SetServerCapabilities(capabilities);
    wxString id;
    // The id picks the filter's own child of FilterSetting in Folder.cfg when one exists.
    filter->GetId(id);
    filter->RestoreSettings(ReadFetchbinSettings(folder, id).get());
    const int result = runWindow(programName, *filter, folder);
    if (result == kNoDisplay) {
        std::fputs(Tr("fetchbin: settings needs a display (is DISPLAY set?)\n"), stderr);
        return 2;
    }
    // Any result other than kSettingsSaved, such as a closed window, prints "nothing saved" and
    // still exits with 0.
    std::printf(result == kSettingsSaved ? Tr("settings saved in %s\n") : Tr("nothing saved in %s\n"),
                (folder / "Folder.cfg").c_str());
    return 0;
}
