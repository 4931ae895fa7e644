// `fetchbin info`: the plug-in's record, as a host reads it.
#pragma once

#include "host/options/CommandLine.h"

int InfoCommand(const CommandLine& command);
