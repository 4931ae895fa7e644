/*
 * Prints the plug-in's record for the info command as label and value lines with translated
 * labels. It sets the library's own info beside what a newly made filter object reports about
 * itself. The values line up in one column that is sized to the longest label, counted in
 * characters.
 */
#include "host/commands/InfoCommand.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "host/plugin/PluginLibrary.h"
#include "host/text/WxText.h"
#include "host/text/Messages.h"

namespace {

// Characters, not bytes, of UTF-8 text.
size_t CharacterCount(const char* text)
{
    size_t count = 0;
    for (const char* c = text; *c; ++c)
        count += (*c & 0xC0) != 0x80;
    return count;
}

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
    // unused takes the second list that GetInputFormats fills, which is not printed.
    wxArrayString formats, unused, features;
    filter->GetName(name);
    filter->GetVersion(version);
    filter->GetId(id);
    filter->GetInputFormats(formats, unused);
    filter->GetRequiredFeatures(features);
    const std::vector<std::pair<const char*, std::string>> lines = {
        {Tr("Plug-in:"), plugin.Path()},
        {Tr("Name:"), Utf8(info.displayName)},
        {Tr("Version:"), Utf8(info.version)},
        {Tr("Identifier:"), Utf8(info.identifier)},
        {Tr("Extensions:"), Joined(info.extensions)},
        {Tr("Required features:"), Joined(info.requiredFeatures)},
        {Tr("Filter object:"), Utf8(name) + " " + Utf8(version) + " (" + Utf8(id) + ")"},
        {Tr("Input formats:"), Joined(formats)},
        {Tr("Server features:"), Joined(features)},
    };
    // The values in one column, however long the labels are in the user's language.
    size_t column = 19;
    // The column starts at 19 and only grows, so one label longer than that widens the column for
    // every line.
    for (const auto& [label, value] : lines)
        column = std::max(column, CharacterCount(label));
    for (const auto& [label, value] : lines)
        std::printf("%s%s %s\n", label, std::string(column - CharacterCount(label), ' ').c_str(), value.c_str());
    return 0;
}
