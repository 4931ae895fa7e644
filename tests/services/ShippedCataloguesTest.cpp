// The catalogues shipped in po/ (the filter's), po/fetchbin/ (the program's) and po/kyvcsl/ (the
// imaging library's): every message translated in German and French, the two holding the same
// messages; and a label stored under one language read back under the others.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <wx/translation.h>

#include "platform/services/FBTranslations.h"
#include "tests/common/TestSupport.h"
#include "ui/Units.h"

namespace {

// Standard output and error of a shell command, and its exit status.
std::pair<int, std::string> Shell(const std::string& command)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return {-1, output};
    std::array<char, 4096> buffer;
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), n);
    return {pclose(pipe), output};
}

std::string Catalogue(const char* language)
{
    return (TestEnvironment("FB_SOURCE_DIR") + "/po/" + language + ".po").ToStdString();
}

TEST(ShippedCatalogues, EveryMessageIsTranslatedInGermanAndFrench)
{
    for (const char* program : {"", "fetchbin/", "kyvcsl/"}) {
        std::string counts[2];
        for (int i = 0; i < 2; ++i) {
            const auto [status, output] = Shell("msgfmt --check-format --statistics -o /dev/null " +
                                                Catalogue((std::string(program) + (i ? "fr" : "de")).c_str()));
            EXPECT_EQ(status, 0) << output;
            // msgfmt counts fuzzy and untranslated messages after the translated ones, when there are any.
            EXPECT_EQ(output.find("untranslated"), std::string::npos) << output;
            EXPECT_EQ(output.find("fuzzy"), std::string::npos) << output;
            counts[i] = output.substr(output.rfind('\n', output.size() - 2) + 1);
        }
        EXPECT_EQ(counts[0], counts[1]) << program;
    }
    // The same messages in both, and every key of the English catalogue in each.
    for (const auto& [catalogue, reference] :
         {std::pair{"de", "fr"}, std::pair{"fr", "de"}, std::pair{"de", "en"}, std::pair{"fr", "en"},
          std::pair{"fetchbin/de", "fetchbin/fr"}, std::pair{"fetchbin/fr", "fetchbin/de"},
          std::pair{"kyvcsl/de", "kyvcsl/fr"}, std::pair{"kyvcsl/fr", "kyvcsl/de"}}) {
        const auto [status, output] = Shell("msgcmp " + Catalogue(catalogue) + " " + Catalogue(reference));
        EXPECT_EQ(status, 0) << catalogue << " lacks messages of " << reference << ": " << output;
    }
}

// Every line fetchbin (host/) and the imaging library (platform/csl/) word through Tr() and
// TrCount(), as xgettext finds them in their sources, is in both of their catalogues; and the
// catalogues hold no line the sources no longer say.
TEST(ShippedCatalogues, HoldEveryLineOfFetchbinAndKyvcsl)
{
    const std::string source = TestEnvironment("FB_SOURCE_DIR").ToStdString();
    for (const auto& [folder, domain] : {std::pair{"host", "fetchbin"}, std::pair{"platform/csl", "kyvcsl"}}) {
        const std::string lines = testing::TempDir() + domain + "-lines.pot";
        const auto [status, output] =
            Shell("cd '" + source + "' && xgettext --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=TrCount:1,2 "
                  "-o '" + lines + "' $(find " + folder + " -name '*.cpp' -o -name '*.h' | sort)");
        ASSERT_EQ(status, 0) << output;
        for (const char* language : {"/de", "/fr"}) {
            const std::string catalogue = domain + std::string(language);
            const auto [compared, differences] = Shell("msgcmp " + Catalogue(catalogue.c_str()) + " '" + lines + "'");
            EXPECT_EQ(compared, 0) << catalogue << " lacks lines of " << folder << ": " << differences;
            EXPECT_EQ(differences.find("not used"), std::string::npos) << catalogue << ": " << differences;
        }
        std::remove(lines.c_str());
    }
}

// The shipped catalogues (build/locale), as the host's translation service loads them beside its library.
class StoredUnderGerman : public testing::Test {
protected:
    void SetUp() override
    {
        FBTranslations::GetInstance().LoadCatalogues(TestEnvironment("FB_BUILD_DIR") + "/locale");
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(TestEnvironment("FB_BUILD_DIR") + "/locale");
    }
    void TearDown() override
    {
        FBTranslations::GetInstance().LoadCatalogues(wxString());
        wxTranslations::Set(nullptr);
    }

    static void UseLanguage(const char* language)
    {
        auto* translations = new wxTranslations;
        wxTranslations::Set(translations);
        translations->SetLanguage(language);
        translations->AddCatalog("fbtiff", wxLANGUAGE_UNKNOWN);
    }
};

TEST_F(StoredUnderGerman, APositionReadsBackAsTopRightUnderEnglishAndFrench)
{
    const wxString stored = "Oben rechts";
    for (const auto& [language, shown] : {std::pair{"en", "Top Right"}, std::pair{"fr", "En haut \xc3\xa0 droite"},
                                          std::pair{"de", "Oben rechts"}}) {
        UseLanguage(language);
        EXPECT_EQ(ImagePositionCode(stored), 2) << language;
        EXPECT_EQ(ImagePositionLabelShown(stored), wxString::FromUTF8(shown)) << language;
    }
    EXPECT_EQ(ImagePositionLabelShown("Somewhere"), "Somewhere");
    // Units and resolutions stored in German are known too.
    EXPECT_EQ(UnitOfLabel("Zoll"), UNIT_INCH);
    EXPECT_EQ(UnitOfLabel("pouce"), UNIT_INCH);
    EXPECT_EQ(ResolutionUnitOfLabel("Pixel/cm"), RESOLUTION_PPCM);
    EXPECT_EQ(ResolutionUnitOfLabel("Pixel/Zoll"), RESOLUTION_PPI);
}

}  // namespace
