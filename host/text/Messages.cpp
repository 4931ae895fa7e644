#include "host/text/Messages.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <libintl.h>
#include <filesystem>
#include <memory>
#include <wx/arrstr.h>
#include <wx/translation.h>

#include "host/text/CatalogueLanguage.h"
#include "host/text/WxText.h"
#include "host/install/ProgramFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr char kDomain[] = "fetchbin";
constexpr char kFilterDomain[] = "fbtiff";

// Catalogues from the program's own locale folder only. The toolkit's own loader also lists every
// language under the system's locale folders, hundreds of look-ups, and a worker starts with it.
class ShippedCatalogueLoader final : public wxTranslationsLoader {
public:
    explicit ShippedCatalogueLoader(fs::path folder) : folder_(std::move(folder)) {}

    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& language) override
    {
        const fs::path file = CatalogueFile(PathFromWx(language), domain);
        std::error_code ec;
        return fs::is_regular_file(file, ec) ? wxMsgCatalog::CreateFromFile(ToWx(file), domain) : nullptr;
    }

    wxArrayString GetAvailableTranslations(const wxString& domain) const override
    {
        wxArrayString languages;
        for (const std::string& language : Languages(domain))
            languages.push_back(ToWx(language));
        return languages;
    }

    // The languages that have the domain's catalogue.
    std::vector<std::string> Languages(const wxString& domain) const
    {
        std::vector<std::string> languages;
        std::error_code ec;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec))
            if (fs::is_regular_file(CatalogueFile(entry.path().filename(), domain), ec))
                languages.push_back(entry.path().filename().string());
        return languages;
    }

private:
    fs::path CatalogueFile(const fs::path& language, const wxString& domain) const
    {
        return folder_ / language / "LC_MESSAGES" / (Utf8(domain) + ".mo");
    }

    fs::path folder_;
};

}  // namespace

void LoadMessages()
{
    std::setlocale(LC_MESSAGES, "");
    const auto folder = CompanionPath("locale", "../share/locale");
    bindtextdomain(kDomain, folder.c_str());
    // UTF-8 whatever the character type locale, which may be C.
    bind_textdomain_codeset(kDomain, "UTF-8");
}

void LoadFilterMessages()
{
    const char* languageList = std::getenv("LANGUAGE");
    const auto languages = UserLanguages(std::setlocale(LC_MESSAGES, nullptr), languageList ? languageList : "");
    if (languages.empty())  // the filter words its messages in English
        return;
    auto loader = std::make_unique<ShippedCatalogueLoader>(CompanionPath("locale", "../share/locale"));
    const std::string language = CatalogueLanguage(languages, loader->Languages(kFilterDomain));
    if (language.empty())
        return;
    auto* translations = new wxTranslations;
    translations->SetLoader(loader.release());
    wxTranslations::Set(translations);
    // Named, so that the toolkit does not work out the user's language once more.
    translations->SetLanguage(ToWx(language));
    translations->AddCatalog(kFilterDomain, wxLANGUAGE_UNKNOWN);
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
    return dngettext(kDomain, singular, plural, static_cast<unsigned long>(count));
}
