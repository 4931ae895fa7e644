// `fetchbin run`: converts files and folders once into an output folder.
#pragma once

#include "host/options/CommandLine.h"

// The exit status: 0 all accepted and converted, 1 something rejected or failed, 2 bad input
// (nothing written then).
int RunCommand(const CommandLine& command);
