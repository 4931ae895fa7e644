// fetchbin: the host program that loads the filter plug-in and drives it.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <wx/init.h>

#include "host/InfoCommand.h"
#include "host/PluginLibrary.h"
#include "host/RunCommand.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: fetchbin info [--plugin FILE]\n"
                         "       fetchbin run [--out DIR] FILE...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // File names in the user's encoding, for the arguments and for the plug-in's paths; numbers
    // stay in the C locale.
    std::setlocale(LC_CTYPE, "");
    // Without a display: nothing here opens a window.
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        std::fprintf(stderr, "fetchbin: cannot initialise wxWidgets\n");
        return 2;
    }
    if (argc >= 2 && std::strcmp(argv[1], "run") == 0)
        return RunRunCommand(argc - 2, argv + 2);
    if (argc < 2 || std::strcmp(argv[1], "info") != 0)
        return Usage();
    wxString pluginPath = DefaultPluginPath();
    if (argc == 4 && std::strcmp(argv[2], "--plugin") == 0)
        pluginPath = wxString(argv[3]);
    else if (argc != 2)
        return Usage();
    return RunInfoCommand(pluginPath);
}
