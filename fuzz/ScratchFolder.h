// A folder of the fuzzing process's own for the files an entry point writes and reads back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Made on first use under the temporary folder, removed when the process exits normally.
const std::string& ScratchFolder();

// Replaces the file with the given bytes; false when it cannot be written.
bool WriteScratchFile(const std::string& path, const uint8_t* data, size_t size);
