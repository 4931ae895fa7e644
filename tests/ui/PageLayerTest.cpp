// The page layer: listed and custom sizes, orientation, image position, and the page keys.
#include <wx/combobox.h>

#include "SettingsPanelFixture.h"

TEST_F(SettingsPanelTest, EmptySettingsSelectTheFirstPaperInPortrait)
{
    OpenPdf();
    EXPECT_EQ(TextOf(panel_, ID_PAGE_SIZE_BOX), "Letter 8.5x11");
    EXPECT_EQ(TextOf(panel_, ID_IMAGE_POSITION_BOX), "Center");
    EXPECT_TRUE(IsOn(panel_, ID_PORTRAIT));
    EXPECT_FALSE(IsOn(panel_, ID_AUTO_ROTATE));

    SettingsMap saved = Store();
    EXPECT_EQ(saved["DEFAULTPAGESIZE"], "Letter");
    EXPECT_EQ(saved["CUSTOMPAGESIZE"], "0");
    EXPECT_EQ(saved["ORIENTATIONPOTRAIT"], "1");
    EXPECT_EQ(saved["ORIENTATIONLANDSCAPE"], "0");
    EXPECT_EQ(saved["IMAGEPOSITION"], "Center");
    EXPECT_EQ(saved["FORCEPAGESIZEX"], "612.000000");
    EXPECT_EQ(saved["FORCEPAGESIZEY"], "792.000000");
    EXPECT_EQ(saved["IMAGEEABLESIZELLX"], "12.000000");
    EXPECT_EQ(saved["IMAGEEABLESIZELLY"], "13.000000");
    EXPECT_EQ(saved["IMAGEEABLESIZEURX"], "600.000000");
    EXPECT_EQ(saved["IMAGEEABLESIZEURY"], "780.000000");
    EXPECT_EQ(saved["PAGESIZE_COMMAND"], "LetterCmd");
    EXPECT_EQ(saved["CUSTOMPAGETUNIT"], "0");
    EXPECT_EQ(saved.count("CUSTOMPAGEWIDTH"), 1u) << "a load reads the key";
    EXPECT_EQ(saved["CUSTOMPAGEWIDTH"], "");
}

TEST_F(SettingsPanelTest, ChoicesOfTheUserAreStored)
{
    OpenPdf();
    Choose(panel_, ID_PAGE_SIZE_BOX, "A4 210x297");
    Click(panel_, ID_LANDSCAPE);
    Click(panel_, ID_AUTO_ROTATE);
    Choose(panel_, ID_IMAGE_POSITION_BOX, "Bottom Right");
    // A mode button fills the controls from the panel's values: the choices above must stand.
    Click(panel_, ID_AUTO_SCALE);
    EXPECT_EQ(TextOf(panel_, ID_PAGE_SIZE_BOX), "A4 210x297");
    EXPECT_EQ(TextOf(panel_, ID_IMAGE_POSITION_BOX), "Bottom Right");
    SettingsMap saved = Store();
    EXPECT_EQ(saved["DEFAULTPAGESIZE"], "A4");
    EXPECT_EQ(saved["FORCEPAGESIZEY"], "842.000000");
    EXPECT_EQ(saved["IMAGEEABLESIZELLX"], "11.500000");
    EXPECT_EQ(saved["PAGESIZE_COMMAND"], "A4Cmd");
    EXPECT_EQ(saved["ORIENTATIONPOTRAIT"], "0");
    EXPECT_EQ(saved["ORIENTATIONLANDSCAPE"], "1");
    EXPECT_EQ(saved["AUTOROTATE"], "1");
    EXPECT_EQ(saved["IMAGEPOSITION"], "Bottom Right");
}

TEST_F(SettingsPanelTest, PagesFromTheImagesAreStoredByTheirChoicesName)
{
    for (const auto& [key, stored] : {std::pair("SameAsImage_FB", "SameAsImage"),
                                     std::pair("BestFitPaper_FB", "BestFitPaper")}) {
        OpenPdf({{"CUSTOMPAGESIZE", "1"}, {"FORCEPAGESIZEX", "300.000000"}});
        Choose(panel_, ID_PAGE_SIZE_BOX, wxGetTranslation(key));
        SettingsMap saved = Store();
        EXPECT_EQ(saved["DEFAULTPAGESIZE"], stored);
        EXPECT_EQ(saved["CUSTOMPAGESIZE"], "0");

        OpenPdf({{"DEFAULTPAGESIZE", stored}});
        EXPECT_EQ(TextOf(panel_, ID_PAGE_SIZE_BOX), wxGetTranslation(key));
    }
}

TEST_F(SettingsPanelTest, StoredSizeNamesLoadAsTheirDisplayNamesOrUnchanged)
{
    OpenPdf({{"DEFAULTPAGESIZE", "A4"}});
    EXPECT_EQ(TextOf(panel_, ID_PAGE_SIZE_BOX), "A4 210x297");

    // A paper this server does not list stays as it was, keys included.
    OpenPdf({{"DEFAULTPAGESIZE", "Tabloid"}, {"FORCEPAGESIZEX", "792.000000"}});
    EXPECT_EQ(TextOf(panel_, ID_PAGE_SIZE_BOX), "Tabloid");
    SettingsMap saved = Store();
    EXPECT_EQ(saved["DEFAULTPAGESIZE"], "Tabloid");
    EXPECT_EQ(saved["FORCEPAGESIZEX"], "792.000000");
    EXPECT_EQ(saved["CUSTOMPAGESIZE"], "");
}

TEST_F(SettingsPanelTest, StoredCustomSizeIsListedAndWrittenFromTheMargins)
{
    OpenPdf({{"CUSTOMPAGESIZE", "1"}, {"CUSTOMPAGEWIDTH", "600"}, {"CUSTOMPAGEHEIGHT", "800"},
             {"DEFAULTPAGESIZE", "8.33in x 11.11in"}});
    EXPECT_EQ(TextOf(panel_, ID_PAGE_SIZE_BOX), "8.33in x 11.11in");
    SettingsMap saved = Store();
    EXPECT_EQ(saved["CUSTOMPAGESIZE"], "1");
    EXPECT_EQ(saved["DEFAULTPAGESIZE"], "8.33in x 11.11in");
    EXPECT_EQ(saved["FORCEPAGESIZEX"], "600.000000");
    EXPECT_EQ(saved["FORCEPAGESIZEY"], "800.000000");
    EXPECT_EQ(saved["IMAGEEABLESIZELLX"], "10");
    EXPECT_EQ(saved["IMAGEEABLESIZELLY"], "16");
    EXPECT_EQ(saved["IMAGEEABLESIZEURX"], "588.000000");
    EXPECT_EQ(saved["IMAGEEABLESIZEURY"], "786.000000");
    EXPECT_EQ(saved["CUSTOMPAGEWIDTH"], "600.000000");
    EXPECT_EQ(saved["PAGESIZE_COMMAND"], "\n600 800 0 0 1CustomCmd");
}

TEST_F(SettingsPanelTest, CustomPageUnitFollowsTheServer)
{
    OpenPdf({{"CUSTOMPAGESIZE", "1"}, {"CUSTOMPAGEWIDTH", "612"}, {"CUSTOMPAGEHEIGHT", "792"},
             {"CUSTOMPAGETUNIT", "0"}},
            ServerCapabilities("mm"));
    EXPECT_EQ(TextOf(panel_, ID_PAGE_SIZE_BOX), "215.90mm x 279.40mm");
    // Shown whole: the box asks for its text's width and the drop-down button's, whatever layout
    // the window then makes.
    auto* box = wxDynamicCast(panel_->FindWindow(ID_PAGE_SIZE_BOX), wxComboBox);
    ASSERT_NE(box, nullptr);
    EXPECT_GE(box->GetMinSize().x, box->GetTextExtent("1215.90mm x 1279.40mm").x + 24);
    SettingsMap saved = Store();
    EXPECT_EQ(saved["CUSTOMPAGETUNIT"], "1");
    EXPECT_EQ(saved["PAGESIZE_COMMAND"], "\n612 792 0 0 1CustomCmd");
}

TEST_F(SettingsPanelTest, ListedSizeAfterACustomOneKeepsTheCustomKeys)
{
    OpenPdf({{"CUSTOMPAGESIZE", "1"}, {"CUSTOMPAGEWIDTH", "612.7"}, {"CUSTOMPAGEHEIGHT", "792.9"}});
    SettingsMap saved = Store();
    EXPECT_EQ(saved["FORCEPAGESIZEX"], "612.700000");
    EXPECT_EQ(saved["PAGESIZE_COMMAND"], "\n612 792 0 0 1CustomCmd");

    Choose(panel_, ID_PAGE_SIZE_BOX, "A4 210x297");
    saved = Store();
    EXPECT_EQ(saved["CUSTOMPAGESIZE"], "0");
    EXPECT_EQ(saved["FORCEPAGESIZEX"], "595.000000");
    EXPECT_EQ(saved["PAGESIZE_COMMAND"], "A4Cmd");
    EXPECT_EQ(saved["CUSTOMPAGEWIDTH"], "612.700000");
    EXPECT_EQ(saved["CUSTOMPAGETUNIT"], "0");
}

// Values that are not what the keys hold load without harm.
TEST_F(SettingsPanelTest, MalformedSettingsLoadAsDefaults)
{
    OpenPdf({{"ORIENTATIONLANDSCAPE", "true"}, {"AUTOROTATE", " 1"}, {"CUSTOMPAGESIZE", "1"},
             {"CUSTOMPAGEWIDTH", "wide"}, {"CUSTOMPAGEHEIGHT", "inf"}, {"CUSTOMPAGETUNIT", "7"},
             {"RESOLUTIONUNIT", "dots"}, {"ORIGINALHEIGHTUNIT", "cubits"}});
    EXPECT_TRUE(IsOn(panel_, ID_PORTRAIT));
    EXPECT_FALSE(IsOn(panel_, ID_AUTO_ROTATE));
    SettingsMap saved = Store();
    EXPECT_EQ(saved["ORIENTATIONLANDSCAPE"], "0");
    EXPECT_EQ(saved["AUTOROTATE"], "0");
    // Sizes that are not finite numbers read as absent: the first paper's size.
    EXPECT_EQ(saved["FORCEPAGESIZEX"], "612.000000");
    EXPECT_EQ(saved["FORCEPAGESIZEY"], "792.000000");
    EXPECT_EQ(saved["CUSTOMPAGETUNIT"], "0");
}
