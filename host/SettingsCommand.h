// `fetchbin settings DIR`: the filter's settings window for a fetchbin.
#pragma once

#include "host/CommandLine.h"

int SettingsCommand(const CommandLine& command, int argc, char** argv);
