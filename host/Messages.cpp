/*
 * Sets up translation of the host's own messages through gettext and of the filter's catalogue
 * through wxWidgets, and builds printf-style text from translated formats; LoadMessages binds the
 * domain that Tr and TrCount then look up.
 */
#include "host/Messages.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <libintl.h>
#include <wx/translation.h>

#include "host/WxText.h"
#include "host/install/ProgramFiles.h"

namespace {
constexpr char kDomain[] = "fetchbin";
}

void LoadMessages()
{
    // An empty locale name takes the message language from the environment; without this call
    // gettext stays in the C locale.
    std::setlocale(LC_MESSAGES, "");
    const auto folder = CompanionPath("locale", "../share/locale");
    bindtextdomain(kDomain, folder.c_str());
    // UTF-8 whatever the character type locale, which may be C.
    bind_textdomain_codeset(kDomain, "UTF-8");
}

void LoadFilterMessages()
{
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(ToWx(CompanionPath("locale", "../share/locale")));
    // wxTranslations::Set takes ownership of the object, so it is not deleted here.
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    translations->AddCatalog("fbtiff", wxLANGUAGE_UNKNOWN);
}

std::string Formatted(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    // A first pass with no buffer only measures, e.g. 7 for "%d items" with 3; it uses up the
    // va_list, so the second pass writes through the copy.
    const int size = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    // A negative size, from an encoding error, yields an empty string.
    std::string text(size > 0 ? size_t(size) : 0, '\0');
    // Writing size + 1 bytes puts the terminator into the string's own terminator slot.
    if (size > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

const char* Tr(const char* english)
{
    return dgettext(kDomain, english);
}

const char* TrCount(const char* singular, const char* plural, size_t count)
{
    // dngettext picks the form from the catalogue's plural rule for count; with no translation it
    // uses singular when count is 1, else plural.
    return dngettext(kDomain, singular, plural, static_cast<unsigned long>(count));
}
