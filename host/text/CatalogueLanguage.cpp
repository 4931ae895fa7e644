/*
 * Derives the user's reading languages from the locale name and LANGUAGE, then matches them
 * against shipped catalogue names.
 */
#include "host/text/CatalogueLanguage.h"

#include <algorithm>
#include <sstream>

namespace {

bool IsEnglish(const std::string& language)
{
    return language == "C" || language == "POSIX" || language == "en" || language.rfind("en_", 0) == 0;
}

}  // namespace

std::vector<std::string> UserLanguages(const std::string& messagesLocale, const std::string& languageList)
{
    // The test uses the full locale name, so "C.UTF-8" passes here; its codeset is then cut, and
    // IsEnglish stops at "C".
    if (messagesLocale.empty() || messagesLocale == "C" || messagesLocale == "POSIX")
        return {};
    std::vector<std::string> languages;
    std::istringstream list(languageList.empty() ? messagesLocale : languageList);
    for (std::string entry; std::getline(list, entry, ':');) {
        // "de_DE.UTF-8@euro" is "de_DE": the codeset and the modifier say nothing of the language.
        const std::string language = entry.substr(0, entry.find_first_of(".@"));
        // This stops rather than skips: with LANGUAGE "fr:en:de" the result is {"fr"}.
        if (IsEnglish(language))
            break;
        if (!language.empty())
            languages.push_back(language);
    }
    return languages;
}

std::string CatalogueLanguage(const std::vector<std::string>& languages, const std::vector<std::string>& shipped)
{
    for (const std::string& language : languages)
        for (const std::string& candidate : {language, language.substr(0, language.find('_'))})
            if (std::find(shipped.begin(), shipped.end(), candidate) != shipped.end())
                return candidate;
    return {};
}
