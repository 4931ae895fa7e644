// The output type layer: TIFF, PS and PDF, merging, and the TIFF lock over the other sections.
#include "SettingsPanelFixture.h"

namespace {
bool AllEnabled(wxWindow* panel, ControlIdList ids, bool enabled)
{
    bool all = true;
    for (int id : ids) {
        if (IsEnabled(panel, id) != enabled) {
            ADD_FAILURE() << "control " << id << " should be " << (enabled ? "enabled" : "disabled");
            all = false;
        }
    }
    return all;
}
}

TEST_F(SettingsPanelTest, DefaultSettingsChooseTiffAndLockThePageAndImageSections)
{
    Open({});
    EXPECT_TRUE(IsOn(panel_, ID_OUTPUT_TIFF));
    EXPECT_FALSE(IsOn(panel_, ID_MERGE_ALL_FILES));
    AllEnabled(panel_, MERGE_CONTROLS, false);
    AllEnabled(panel_, {ID_OUTPUT_TIFF, ID_OUTPUT_PS, ID_OUTPUT_PDF}, true);
    AllEnabled(panel_, PAGE_CONTROLS, false);
    AllEnabled(panel_, ALL_IMAGE_SIZE_CONTROLS, false);
    ExpectOnlyModeShown(ID_ORIGINAL_SIZE);

    SettingsMap saved = Store();
    EXPECT_EQ(saved["OUTPUTFILETYPETIFF"], "1");
    EXPECT_EQ(saved["OUTPUTFILETYPEPS"], "0");
    EXPECT_EQ(saved["OUTPUTFILETYPEPDF"], "0");
    EXPECT_EQ(saved["COMBINEALLFILES"], "0");
    EXPECT_EQ(saved["ORIGINALSIZE"], "1");
}

TEST_F(SettingsPanelTest, PdfLeavesThePageAndImageSectionsToTheirLayers)
{
    OpenPdf();
    EXPECT_TRUE(IsOn(panel_, ID_OUTPUT_PDF));
    AllEnabled(panel_, MERGE_CONTROLS, true);
    AllEnabled(panel_, PAGE_CONTROLS, true);
    AllEnabled(panel_, {ID_ORIGINAL_SIZE, ID_CUSTOM_SIZE, ID_FORCE_RESOLUTION, ID_AUTO_SCALE}, true);
    AllEnabled(panel_, CUSTOM_SIZE_CONTROLS, false);
}

TEST_F(SettingsPanelTest, TiffResetsTheImageSizeToOriginalSizeAndPdfKeepsIt)
{
    OpenPdf();
    Click(panel_, ID_CUSTOM_SIZE);
    ExpectOnlyModeShown(ID_CUSTOM_SIZE);

    Click(panel_, ID_OUTPUT_TIFF);
    ExpectOnlyModeShown(ID_ORIGINAL_SIZE);
    AllEnabled(panel_, PAGE_CONTROLS, false);
    AllEnabled(panel_, ALL_IMAGE_SIZE_CONTROLS, false);

    Click(panel_, ID_OUTPUT_PDF);
    ExpectOnlyModeShown(ID_ORIGINAL_SIZE);
    AllEnabled(panel_, PAGE_CONTROLS, true);
    AllEnabled(panel_, CUSTOM_SIZE_CONTROLS, false);
    AllEnabled(panel_, SCALING_OPTIONS, false);
    AllEnabled(panel_, RESOLUTION_FIELDS, false);

    SettingsMap saved = Store();
    EXPECT_EQ(saved["OUTPUTFILETYPEPDF"], "1");
    EXPECT_EQ(saved["OUTPUTFILETYPETIFF"], "0");
    EXPECT_EQ(saved["ORIGINALSIZE"], "1");
    EXPECT_EQ(saved["CUSTOMSIZE"], "0");
}

TEST_F(SettingsPanelTest, PostScriptTurnsMergingOffAndPdfOffersItAgain)
{
    OpenPdf({{"COMBINEALLFILES", "1"}});
    EXPECT_TRUE(IsOn(panel_, ID_MERGE_ALL_FILES));

    Click(panel_, ID_OUTPUT_PS);
    EXPECT_FALSE(IsOn(panel_, ID_MERGE_ALL_FILES));
    AllEnabled(panel_, MERGE_CONTROLS, false);
    AllEnabled(panel_, PAGE_CONTROLS, true);
    SettingsMap saved = Store();
    EXPECT_EQ(saved["COMBINEALLFILES"], "0");
    EXPECT_EQ(saved["OUTPUTFILETYPEPS"], "1");
    EXPECT_EQ(saved["OUTPUTFILETYPEPDF"], "0");
    EXPECT_EQ(saved["OUTPUTFILETYPETIFF"], "0");

    Click(panel_, ID_OUTPUT_PDF);
    AllEnabled(panel_, MERGE_CONTROLS, true);
    EXPECT_FALSE(IsOn(panel_, ID_MERGE_ALL_FILES));
    Click(panel_, ID_MERGE_ALL_FILES);
    EXPECT_EQ(Store()["COMBINEALLFILES"], "1");
}

TEST_F(SettingsPanelTest, PostScriptFromTiffUnlocksTheOtherSections)
{
    Open({});
    Click(panel_, ID_OUTPUT_PS);
    AllEnabled(panel_, PAGE_CONTROLS, true);
    AllEnabled(panel_, {ID_ORIGINAL_SIZE, ID_CUSTOM_SIZE, ID_FORCE_RESOLUTION, ID_AUTO_SCALE}, true);
    AllEnabled(panel_, CUSTOM_SIZE_CONTROLS, false);
    ExpectOnlyModeShown(ID_ORIGINAL_SIZE);
}
