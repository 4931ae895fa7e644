// Which shipped catalogue speaks the user's language, chosen as gettext chooses, without the
// toolkit's table of every language, which costs a worker milliseconds to build.
#pragma once

#include <string>
#include <vector>

// The languages the user reads, in order, as gettext takes them: `messagesLocale` is the name of
// the LC_MESSAGES locale in force ("de_DE.UTF-8", "C.UTF-8"), `languageList` LANGUAGE ("fr:de"),
// which counts under any locale but C. Without codeset and modifier ("de_AT"); up to the first
// English one, which is how the program words its texts: empty where English comes first.
std::vector<std::string> UserLanguages(const std::string& messagesLocale, const std::string& languageList);

// The first of `languages` that has a catalogue among `shipped` ("de", "fr"), by its full name
// ("pt_BR") or its base ("pt"); empty for none.
std::string CatalogueLanguage(const std::vector<std::string>& languages, const std::vector<std::string>& shipped);
