// The sample server capability document, built into the program as the default server.
#pragma once

extern const char* const kBuiltInCapabilities;
