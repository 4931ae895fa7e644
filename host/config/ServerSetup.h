// What a command needs of the server and the plug-in before any job: the capability document,
// the plug-in's required features checked against it, and the server's papers and unit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Plugin/common/FBPlugin.h"
#include "host/options/CommandLine.h"

// The document's text; an empty path gives the built-in sample. Throws SettingsError.
wxString ReadCapabilities(const std::string& path);

// Throws SettingsError naming each feature the server does not offer.
void CheckRequiredFeatures(const PluginInfo& info, const wxString& capabilities);

// DEFAULTPAGESIZE, CUSTOMPAGESIZE and the page keys of the paper named `name` (its name, display
// name or alias, ignoring case), filled in as the page panel does; "image" and "best-fit" choose a
// page made for each image. Throws UsageError listing the server's papers when there is none of
// that name.
std::vector<SettingOverride> PaperSettings(const wxString& capabilities, const std::string& name);

// The paper to print on when no settings say otherwise: the server's own paper of the filter's
// default size (A4, which the filter assumes before any setting), else the server's first paper;
// nothing when it lists no paper.
std::vector<SettingOverride> DefaultPaperSettings(const wxString& capabilities);

// The unit the server shows sizes in, when it is inch or mm.
std::optional<LengthUnit> ServerLengthUnit(const wxString& capabilities);
