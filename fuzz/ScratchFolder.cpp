/*
 * Gives each process one private temporary folder, created on the first ScratchFolder call through
 * a function-local static. Its destructor removes the folder with its contents at normal exit.
 * WriteScratchFile overwrites files inside it.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/ScratchFolder.h"

namespace {

struct Folder {
    std::string path = (std::filesystem::temp_directory_path() / "fetchbin-fuzz-XXXXXX").string();
    Folder()
    {
        // mkdtemp fills in the XXXXXX of the string's own buffer in place; failure aborts.
        if (!mkdtemp(path.data()))
            std::abort();
    }
    ~Folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const std::string& ScratchFolder()
{
    static const Folder folder;
    return folder.path;
}

bool WriteScratchFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return bool(out);
}
