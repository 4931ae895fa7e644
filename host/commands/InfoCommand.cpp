#include "host/commands/InfoCommand.h"

#include <cstdio>

#include "host/plugin/PluginLibrary.h"
#include "host/text/WxText.h"

namespace {

std::string Joined(const wxArrayString& list)
{
    std::string text;
    for (const wxString& item : list)
        text += (text.empty() ? "" : ", ") + Utf8(item);
    return text;
}

}  // namespace

int InfoCommand(const CommandLine& command)
{
    const PluginLibrary plugin(command.plugin.empty() ? DefaultPluginPath() : command.plugin);
    const PluginInfo info = plugin.Info();
    FilterObject filter = plugin.NewFilter();
    wxString name, version, id;
    wxArrayString formats, unused, features;
    filter->GetName(name);
    filter->GetVersion(version);
    filter->GetId(id);
    filter->GetInputFormats(formats, unused);
    filter->GetRequiredFeatures(features);
    const auto line = [](const char* label, const std::string& value) {
        std::printf("%-19s %s\n", label, value.c_str());
    };
    line("Plug-in:", plugin.Path());
    line("Name:", Utf8(info.displayName));
    line("Version:", Utf8(info.version));
    line("Identifier:", Utf8(info.identifier));
    line("Extensions:", Joined(info.extensions));
    line("Required features:", Joined(info.requiredFeatures));
    line("Filter object:", Utf8(name) + " " + Utf8(version) + " (" + Utf8(id) + ")");
    line("Input formats:", Joined(formats));
    line("Server features:", Joined(features));
    return 0;
}
