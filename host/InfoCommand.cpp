#include "host/InfoCommand.h"

#include <cstdio>

#include "host/PluginLibrary.h"
#include "host/WxText.h"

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
    wxArrayString formats, second, features;
    filter->GetInputFormats(formats, second);
    filter->GetRequiredFeatures(features);
    std::printf("plug-in:           %s\n", plugin.Path().c_str());
    std::printf("name:              %s\n", Utf8(info.displayName).c_str());
    std::printf("version:           %s\n", Utf8(info.version).c_str());
    std::printf("identifier:        %s\n", Utf8(info.identifier).c_str());
    std::printf("extensions:        %s\n", Joined(info.extensions).c_str());
    std::printf("required features: %s\n", Joined(info.requiredFeatures).c_str());
    std::printf("input formats:     %s\n", Joined(formats).c_str());
    std::printf("filter features:   %s\n", Joined(features).c_str());
    return 0;
}
