// Where fetchbin finds its companions: beside the program in the build tree (plugins/, locale/,
// the settings window module), or in the installed tree under ../lib/fetchbin and ../share.
#pragma once

#include <filesystem>

// The folder of the running program.
std::filesystem::path ProgramFolder();
// The companion at `besideProgram`, else at `installed`, both relative to the program's folder;
// the first when neither exists, so that a message names where it was looked for first.
std::filesystem::path CompanionPath(const std::filesystem::path& besideProgram,
                                    const std::filesystem::path& installed);
