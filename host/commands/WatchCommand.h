// `fetchbin watch DIR...`: converts whatever is dropped into the fetchbins until SIGINT or SIGTERM.
#pragma once

#include "host/options/CommandLine.h"

int WatchCommand(const CommandLine& command);
