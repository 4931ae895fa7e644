// The catalogue a worker loads for the filter's messages: the user's language as gettext takes it.
#include <gtest/gtest.h>

#include "host/text/CatalogueLanguage.h"

namespace {

struct Case {
    const char* locale;
    const char* languageList;
    const char* expected;
};

TEST(CatalogueLanguage, FollowsGettextsChoice)
{
    const std::vector<std::string> shipped = {"de", "en", "fr"};
    const Case cases[] = {
        {"C", "", ""},
        {"POSIX", "de", ""},                   // LANGUAGE does not count under the C locale
        {"C", "de", ""},
        {"C.UTF-8", "", ""},
        {"C.UTF-8", "de", "de"},               // but it does under C.UTF-8
        {"de_DE.UTF-8", "", "de"},
        {"de_AT.UTF-8@euro", "", "de"},
        {"fr_CA.UTF-8", "", "fr"},
        {"de_DE.UTF-8", "fr:de", "fr"},        // LANGUAGE before the locale
        {"de_DE.UTF-8", "pt_BR:pt:fr", "fr"},  // the first that has a catalogue
        {"de_DE.UTF-8", "en:de", ""},          // English first: the texts as written
        {"de_DE.UTF-8", "en_GB:de", ""},
        {"de_DE.UTF-8", "pt:en:fr", ""},
        {"en_US.UTF-8", "", ""},
        {"pt_BR.UTF-8", "", ""},               // no catalogue: English
        {"de_DE.UTF-8", ":fr", "fr"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CatalogueLanguage(UserLanguages(c.locale, c.languageList), shipped), c.expected)
            << c.locale << " LANGUAGE=" << c.languageList;
}

TEST(CatalogueLanguage, FullNameBeforeItsBase)
{
    EXPECT_EQ(CatalogueLanguage({"pt_BR"}, {"pt", "pt_BR"}), "pt_BR");
    EXPECT_EQ(CatalogueLanguage({"pt_PT"}, {"pt", "pt_BR"}), "pt");
}

}  // namespace
