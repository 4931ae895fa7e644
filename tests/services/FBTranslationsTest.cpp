/*
 * Tests FBTranslations against the test catalogues in FB_TEST_LOCALE_DIR: each fixture test loads
 * them first and loads an empty path afterwards, so the shared instance holds no catalogues
 * between tests. GetTranslations gives the English text first, then one entry for each catalogue
 * that translates it. The label readers map a translated label back to its code, and damaged or
 * missing catalogues must leave only the English text.
 */
#include <gtest/gtest.h>
#include <string>
#include <wx/filename.h>

#include "platform/services/FBTranslations.h"
#include "tests/common/TestSupport.h"
#include "ui/Units.h"

namespace {

class Translations : public testing::Test {
protected:
    void SetUp() override { FBTranslations::GetInstance().LoadCatalogues(FB_TEST_LOCALE_DIR); }
    void TearDown() override { FBTranslations::GetInstance().LoadCatalogues(wxString()); }

    static wxArrayString Of(const char* english)
    {
        return FBTranslations::GetInstance().GetTranslations(english);
    }
};

}  // namespace

TEST_F(Translations, EnglishFirstThenEveryCatalogue)
{
    // The expected order is English, then German, then French; a catalogue without the message
    // adds nothing.
    EXPECT_EQ(Of("Bottom Left"), Strings({"Bottom Left", "Unten links", "En bas \xc3\xa0 gauche"}));
    EXPECT_EQ(Of("inch"), Strings({"inch", "Zoll", "pouce"}));
    EXPECT_EQ(Of("mm"), Strings({"mm", "Millimeter"}));  // a message context does not hide it
    EXPECT_EQ(Of("Untranslated"), Strings({"Untranslated"}));
    EXPECT_EQ(Of("Unknown label"), Strings({"Unknown label"}));
}

TEST_F(Translations, AGermanLabelMapsBackToItsPosition)
{
    EXPECT_EQ(ImagePositionCode(wxString::FromUTF8("Unten links")), 0);
    EXPECT_EQ(ImagePositionCode(wxString::FromUTF8("En bas \xc3\xa0 gauche")), 0);
    EXPECT_EQ(ImagePositionCode("Oben rechts"), 2);
    EXPECT_EQ(ImagePositionCode("Mitte"), 4);
    EXPECT_EQ(ImagePositionCode("unten links"), 4);  // exact comparison only
    EXPECT_EQ(UnitOfLabel("Zoll"), UNIT_INCH);
    EXPECT_EQ(UnitOfLabel("Millimeter"), UNIT_MM);
    EXPECT_EQ(ResolutionUnitOfLabel("Pixel/cm"), RESOLUTION_PPCM);
}

TEST_F(Translations, NoCataloguesLeaveTheEnglishText)
{
    // Loading a missing folder replaces the test catalogues, so only English remains and the
    // German label is no longer recognised.
    FBTranslations::GetInstance().LoadCatalogues("/nonexistent/locale");
    EXPECT_EQ(Of("Bottom Left"), Strings({"Bottom Left"}));
    EXPECT_EQ(ImagePositionCode("Unten links"), 4);
}

// Damaged catalogues add nothing and never make the reader run past their end.
TEST_F(Translations, DamagedCataloguesAreIgnored)
{
    TempFolder folder;
    // Every damaged file goes into one language folder, so a single load meets them all.
    ASSERT_TRUE(wxFileName::Mkdir(folder.File("xx/LC_MESSAGES"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const std::string magic("\xde\x12\x04\x95", 4);
    // The lambda writes the value's four bytes in the host's byte order.
    auto word = [](uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    const std::string damaged[] = {
        "",
        "not a catalogue",
        magic,
        magic + word(0) + word(1000000) + word(28) + word(36),             // count beyond the file
        magic + word(0) + word(1) + word(0xFFFFFFF0) + word(0xFFFFFFF8),  // tables beyond the file
        magic + word(0) + word(1) + word(20) + word(28) + word(0xFFFFFFFF) + word(0) + word(5) +
            word(0),  // a string longer than the file
    };
    // Each damaged variant gets its own file name, damaged0.mo to damaged5.mo.
    int index = 0;
    for (const std::string& bytes : damaged)
        folder.Write(wxString::Format("xx/LC_MESSAGES/damaged%d.mo", index++), bytes);
    // A folder named like a catalogue file must be skipped, not opened as one.
    ASSERT_TRUE(wxFileName::Mkdir(folder.File("yy/LC_MESSAGES/folder.mo"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));

    // The load must neither crash nor add any translation.
    FBTranslations::GetInstance().LoadCatalogues(folder.Path());
    EXPECT_EQ(Of("Bottom Left"), Strings({"Bottom Left"}));
}
