// `fetchbin settings DIR`: the filter's settings window for a fetchbin.
#pragma once

#include "host/options/CommandLine.h"

// Loads the settings window module and runs the toolkit with a display; `programName` is argv[0].
int SettingsCommand(const CommandLine& command, char* programName);
