#include "platform/csl/Translation.h"

#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <libintl.h>

namespace fs = std::filesystem;

namespace csl {

namespace {

constexpr char kDomain[] = "kyvcsl";

// The library's own folder, from where the loader found it: the program using kyvcsl may be
// anywhere.
std::string LibraryFolder()
{
    Dl_info info;
    if (!dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) || !info.dli_fname) return std::string();
    return fs::path(info.dli_fname).parent_path().string();
}

// Binds the domain once, whichever thread asks first. Without a folder gettext keeps the English.
const char* Domain()
{
    static const bool bound = [] {
        const std::string folder = CatalogueFolderFor(LibraryFolder());
        if (!folder.empty()) bindtextdomain(kDomain, folder.c_str());
        // UTF-8 whatever the caller's character type locale, which may be C.
        bind_textdomain_codeset(kDomain, "UTF-8");
        return true;
    }();
    (void)bound;
    return kDomain;
}

}  // namespace

std::string CatalogueFolderFor(const std::string& libraryFolder)
{
    if (libraryFolder.empty()) return std::string();
    std::error_code ec;
    const fs::path folder(libraryFolder);
    if (fs::is_directory(folder / "locale", ec)) return (folder / "locale").string();
    return (folder / "../../share/locale").lexically_normal().string();
}

const char* Tr(const char* english) { return dgettext(Domain(), english); }

const char* TrCount(const char* singular, const char* plural, unsigned long count)
{
    return dngettext(Domain(), singular, plural, count);
}

std::string Formatted(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    const int size = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string text(size > 0 ? size_t(size) : 0, '\0');
    if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

}  // namespace csl
