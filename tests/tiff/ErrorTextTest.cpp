/*
 * Checks the mapping from status codes to message text, both through GetErrorText and through the
 * filter's GetErrorMessage, and that the text passes through the active wx translation catalogue.
 */
#include <gtest/gtest.h>
#include <wx/translation.h>

#include "tests/common/TestSupport.h"
#include "tiff/ErrorText.h"
#include "tiff/TIFF.h"

// Codes outside the table, and holes inside its ranges such as -1001, 1016 or 1033, fall back to
// "No Error", as do 1 and the smallest int. -1 gives "Error".
TEST(ErrorText, TableAndHoles)
{
    struct Case {
        int code;
        const char* text;
    } cases[] = {
        {0, "No Error"}, {-1, "Error"}, {-1001, "No Error"}, {-1002, "Input file not found"},
        {-1003, "Filter conversion failed"}, {-1004, "This filter is not supported on server"},
        {-1006, "Filter is not initialized"}, {-1010, "Distiller is not installed"},
        {-1011, "No Error"}, {1011, "MS Office is not installed"}, {1015, "MS Publisher is not installed"},
        {1016, "No Error"}, {1019, "No Error"}, {1020, "Error printing output file"},
        {1024, "Error: Unable to Open ps/pdf prefix.ps file"},
        {1030, "Error: invalid separation name for 1-bit Tiff"},
        {1032, "Error: CSL library error during conversion"}, {1033, "No Error"}, {1, "No Error"},
        {-2147483647 - 1, "No Error"},
    };
    TIFF filter;
    for (const Case& c : cases) {
        EXPECT_EQ(GetErrorText(c.code), c.text) << c.code;
        wxString message = "unchanged";
        // Returns true for every code, known or not, and always overwrites the preset text.
        EXPECT_TRUE(filter.GetErrorMessage(c.code, message));
        EXPECT_EQ(message, c.text) << c.code;
    }
}

TEST(ErrorText, TranslatedThroughTheCurrentCatalogue)
{
    // wxTranslations::Set takes ownership of the catalogue set. Resetting it to null at the end
    // lets later tests see untranslated text.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(FB_TEST_LOCALE_DIR);
    auto* translations = new wxTranslations;
    translations->SetLanguage("de");
    wxTranslations::Set(translations);
    ASSERT_TRUE(translations->AddCatalog("fbtiff"));

    EXPECT_EQ(GetErrorText(-1003), "Filterkonvertierung fehlgeschlagen");
    // A message with no catalogue entry comes back in English.
    EXPECT_EQ(GetErrorText(-1002), "Input file not found");  // not in the catalogue
    wxTranslations::Set(nullptr);
    EXPECT_EQ(GetErrorText(-1003), "Filter conversion failed");
}
