/*
 * Takes the plug-in's last failure text and its notes, split into non-empty lines, then clears
 * both in the plug-in if it offers a clear export. Each of the three exports is optional.
 */
#include "host/plugin/ImagingMessages.h"

#include <sstream>

#include "host/plugin/PluginLibrary.h"

namespace {

using TextFn = const char* (*)();
using ClearFn = void (*)();

std::string TextOf(const PluginLibrary& plugin, const char* name)
{
    const auto function = reinterpret_cast<TextFn>(plugin.OptionalExport(name));
    // A missing export and a null result both give the empty string. The text is copied into a
    // std::string before the clear call runs.
    const char* text = function ? function() : nullptr;
    return text ? text : "";
}

}  // namespace

ImagingMessages TakeImagingMessages(const PluginLibrary& plugin)
{
    ImagingMessages messages;
    messages.failure = TextOf(plugin, "CSL_getLastMessage");
    std::istringstream notes(TextOf(plugin, "CSL_getNotes"));
    for (std::string line; std::getline(notes, line);)
        if (!line.empty())
            messages.notes.push_back(line);
    if (const auto clear = reinterpret_cast<ClearFn>(plugin.OptionalExport("CSL_clearMessages")))
        clear();
    return messages;
}
