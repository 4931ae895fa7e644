// fetchbin: the host program that loads the filter plug-in and drives it.
#include <cstdio>
#include <cstring>
#include <wx/init.h>

#include "host/InfoCommand.h"
#include "host/PluginLibrary.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: fetchbin info [--plugin FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // Without a display: nothing here opens a window.
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        std::fprintf(stderr, "fetchbin: cannot initialise wxWidgets\n");
        return 2;
    }
    if (argc < 2 || std::strcmp(argv[1], "info") != 0)
        return Usage();
    wxString pluginPath = DefaultPluginPath();
    if (argc == 4 && std::strcmp(argv[2], "--plugin") == 0)
        pluginPath = wxString(argv[3]);
    else if (argc != 2)
        return Usage();
    return RunInfoCommand(pluginPath);
}
