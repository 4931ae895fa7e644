/*
 * Finds the running program's folder through /proc/self/exe, falling back to the working folder
 * when that link cannot be read, and picks a companion path beside it or in the installed tree.
 */
#include "host/install/ProgramFiles.h"

namespace fs = std::filesystem;

fs::path ProgramFolder()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path CompanionPath(const fs::path& besideProgram, const fs::path& installed)
{
    const fs::path folder = ProgramFolder();
    std::error_code ec;
    if (!fs::exists(folder / besideProgram, ec) && fs::exists(folder / installed, ec))
        return (folder / installed).lexically_normal();
    return folder / besideProgram;
}
