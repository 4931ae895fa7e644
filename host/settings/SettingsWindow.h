// The settings window lives in a module of its own (libfetchbin_settings.so), the one part of
// fetchbin that links the window toolkit, so that every other command runs without it and a
// server needs no GTK. `fetchbin settings` loads it; it exports one call.
#pragma once

#include <filesystem>

#include "Plugin/common/FBPlugin.h"

// What the window call returns.
enum SettingsWindowResult : int { kNoDisplay = -1, kNothingSaved = 0, kSettingsSaved = 1 };

// Starts the toolkit on the display (`programName` is argv[0]), shows the window of `filter`,
// which has its capabilities and settings already, for the fetchbin, and shuts the toolkit down.
using RunSettingsWindowFn = int (*)(char* programName, FBPlugin& filter, const std::filesystem::path& fetchbin);
inline constexpr char kRunSettingsWindow[] = "RunSettingsWindow";
