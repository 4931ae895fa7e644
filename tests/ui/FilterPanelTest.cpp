// The filter object's panel path: creation for a server without this filter, and stores around
// the panel's life.
#include <wx/stattext.h>

#include "SettingsPanelFixture.h"

TEST_F(SettingsPanelTest, UnsupportedServerShowsOnlyTheHeaderAndWritesNoPanelKey)
{
    Open({{"OUTPUTFILETYPEPDF", "1"}, {"ORIENTATIONLANDSCAPE", "1"}},
         "<Capabilities><Units>mm</Units></Capabilities>");
    ASSERT_NE(panel_, nullptr);
    auto* types = wxDynamicCast(wxWindow::FindWindowById(ID_INPUT_FILE_TYPES, panel_), wxStaticText);
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->GetLabel(), ".tiff, .tif");
    for (int id : ControlIdList{ID_OUTPUT_TIFF, ID_PAGE_SIZE_BOX, ID_ORIGINAL_SIZE})
        EXPECT_EQ(wxWindow::FindWindowById(id, panel_), nullptr) << id;

    // Only the filter's defaults, the restored keys and the server's unit hold values; the
    // page layout's reads leave other keys empty.
    SettingsMap saved = Store();
    SettingsMap expected;
    expected["COMBINEALLFILES"] = "0";
    expected["OUTPUTFILETYPEPS"] = "0";
    expected["OUTPUTFILETYPETIFF"] = "1";
    expected["OUTPUTFILETYPEPDF"] = "1";
    expected["ORIENTATIONLANDSCAPE"] = "1";
    expected["CUSTOMPAGETUNIT"] = "1";
    for (const auto& [key, value] : saved)
        EXPECT_EQ(value, expected.count(key) ? expected[key] : wxString()) << key;
}

TEST_F(SettingsPanelTest, LoadingReadsEveryKeyOfTheLayers)
{
    OpenPdf();
    SettingsMap saved = Store();
    for (const char* key : {"AUTOROTATE", "CUSTOMPAGEHEIGHT", "IMAGEPOSITION", "RESOLUTIONUNIT",
                            "ORIGINALHEIGHTUNIT", "SCALETOPRINT", "COMBINEALLFILES"})
        EXPECT_EQ(saved.count(key), 1u) << key;
}

TEST_F(SettingsPanelTest, StoreAfterThePanelIsGoneKeepsTheMap)
{
    OpenPdf({{"ORIENTATIONLANDSCAPE", "1"}});
    Click(panel_, ID_PORTRAIT);
    EXPECT_EQ(Store()["ORIENTATIONPOTRAIT"], "1");
    Click(panel_, ID_LANDSCAPE);
    panel_->Destroy();
    panel_ = nullptr;
    SettingsMap saved = Store();
    EXPECT_EQ(saved["ORIENTATIONPOTRAIT"], "1") << "the destroyed panel's last change is not stored";
}
