// `fetchbin init DIR`: makes DIR a fetchbin.
#pragma once

#include "host/options/CommandLine.h"

int InitCommand(const CommandLine& command);
