/*
 * Prints a plug-in's identity for the info command. The plug-in is loaded and initialized, its
 * info and one filter object are read, then the object is released and the plug-in uninitialized
 * before anything is printed. Returns 2 when loading fails or no filter object is made, otherwise
 * 0.
 */
#include "host/InfoCommand.h"

#include <cstdio>

#include "host/PluginLibrary.h"

namespace {

void PrintLine(const char* label, const wxString& value)
{
    // Labels are padded to 19 columns, one more than "Required features:", so values line up.
    std::printf("%-19s %s\n", label, static_cast<const char*>(value.utf8_str()));
}

wxString Joined(const wxArrayString& list)
{
    // Comma-separated; an empty list gives empty text.
    wxString text;
    for (const wxString& item : list)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

}  // namespace

int RunInfoCommand(const wxString& pluginPath)
{
    PluginLibrary plugin;
    if (!plugin.Load(pluginPath)) {
        std::fprintf(stderr, "fetchbin: cannot use the plug-in %s: %s\n",
                     static_cast<const char*>(pluginPath.utf8_str()),
                     static_cast<const char*>(plugin.GetError().utf8_str()));
        return 2;
    }
    plugin.initialize();
    PluginInfo info;
    plugin.getInfo(&info);
    FBPlugin* filter = plugin.getInstance(wxString());
    if (!filter) {
        std::fprintf(stderr, "fetchbin: the plug-in %s created no filter object\n",
                     static_cast<const char*>(pluginPath.utf8_str()));
        // Uninitialized on this failure path too, matching the initialize call above.
        plugin.uninitialize();
        return 2;
    }
    wxString name, version, id;
    wxArrayString formats, unused, features;
    filter->GetName(name);
    filter->GetVersion(version);
    filter->GetId(id);
    filter->GetInputFormats(formats, unused);
    filter->GetRequiredFeatures(features);
    // Every value printed below was already copied out, so the object and plug-in are done with
    // first.
    plugin.releaseInstance(filter);
    plugin.uninitialize();

    PrintLine("Plug-in:", pluginPath);
    PrintLine("Name:", info.displayName);
    PrintLine("Version:", info.version);
    PrintLine("Identifier:", info.identifier);
    PrintLine("Extensions:", Joined(info.extensions));
    PrintLine("Required features:", Joined(info.requiredFeatures));
    PrintLine("Filter object:", wxString::Format("%s %s (%s)", name, version, id));
    PrintLine("Input formats:", Joined(formats));
    PrintLine("Server features:", Joined(features));
    return 0;
}
