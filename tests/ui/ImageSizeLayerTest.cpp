// The image size layer: modes, enabling, unit switches, defaults and the range checks on save.
#include <wx/intl.h>

#include "SettingsPanelFixture.h"
#include "ui/CreateSettingsPanel.h"
#include "ui/DecimalValidator.h"

namespace {
void ExpectEnabled(wxWindow* panel, ControlIdList ids, bool enabled)
{
    for (int id : ids)
        EXPECT_EQ(IsEnabled(panel, id), enabled) << "control " << id;
}
}

TEST_F(SettingsPanelTest, PdfWithEmptySettingsShowsOriginalSizeAndTheDefaults)
{
    OpenPdf();
    ExpectOnlyModeShown(ID_ORIGINAL_SIZE);
    EXPECT_EQ(TextOf(panel_, ID_WIDTH_TEXT), "0.25");
    EXPECT_EQ(TextOf(panel_, ID_HEIGHT_TEXT), "0.25");
    EXPECT_EQ(TextOf(panel_, ID_WIDTH_UNIT), "inch");
    EXPECT_EQ(TextOf(panel_, ID_RESOLUTION_TEXT), "600");
    EXPECT_EQ(TextOf(panel_, ID_RESOLUTION_UNIT), "pixels/inch");
    EXPECT_TRUE(IsOn(panel_, ID_FIT_TO_PAGE));
    ExpectEnabled(panel_, CUSTOM_SIZE_CONTROLS, false);
    ExpectEnabled(panel_, SCALING_OPTIONS, false);
    ExpectEnabled(panel_, RESOLUTION_FIELDS, false);
}

TEST_F(SettingsPanelTest, MillimetreServerDefaultsTheCustomSizeTo635)
{
    OpenPdf({}, ServerCapabilities("mm"));
    EXPECT_EQ(TextOf(panel_, ID_WIDTH_TEXT), "6.35");
    EXPECT_EQ(TextOf(panel_, ID_HEIGHT_TEXT), "6.35");
    EXPECT_EQ(TextOf(panel_, ID_WIDTH_UNIT), "mm");
    EXPECT_EQ(TextOf(panel_, ID_HEIGHT_UNIT), "mm");
}

TEST_F(SettingsPanelTest, PointServerTakesTheOperatingSystemUnit)
{
    OpenPdf({}, ServerCapabilities("Point"));
    EXPECT_EQ(TextOf(panel_, ID_WIDTH_UNIT), "mm");
    EXPECT_EQ(Store()["ORIGINALWIDTH"], "6.35");
}

TEST_F(SettingsPanelTest, ModeButtonsEnableTheirOwnControlsOnly)
{
    OpenPdf();
    Click(panel_, ID_CUSTOM_SIZE);
    ExpectOnlyModeShown(ID_CUSTOM_SIZE);
    ExpectEnabled(panel_, {ID_CONSTRAIN_PROPORTIONS, ID_WIDTH_OPTION, ID_HEIGHT_OPTION}, true);
    ExpectEnabled(panel_, WIDTH_FIELDS, true);
    ExpectEnabled(panel_, HEIGHT_FIELDS, false);

    Click(panel_, ID_CONSTRAIN_PROPORTIONS);
    ExpectEnabled(panel_, SIZE_FIELDS, true);
    ExpectEnabled(panel_, DIMENSION_OPTIONS, false);

    Click(panel_, ID_AUTO_SCALE);
    ExpectOnlyModeShown(ID_AUTO_SCALE);
    ExpectEnabled(panel_, SCALING_OPTIONS, true);
    ExpectEnabled(panel_, CUSTOM_SIZE_CONTROLS, false);
    Click(panel_, ID_SHRINK_TO_FIT);

    Click(panel_, ID_FORCE_RESOLUTION);
    ExpectOnlyModeShown(ID_FORCE_RESOLUTION);
    ExpectEnabled(panel_, SCALING_OPTIONS, false);
    ExpectEnabled(panel_, RESOLUTION_FIELDS, true);

    SettingsMap saved = Store();
    EXPECT_EQ(saved["FORCERESOLUTION"], "1");
    EXPECT_EQ(saved["FORCEAUTOSCALE"], "0");
    EXPECT_EQ(saved["ORIGINALSIZE"], "0");
    EXPECT_EQ(saved["CUSTOMSIZE"], "0");
    EXPECT_EQ(saved["CONTRAINPROPORTION"], "0");
    EXPECT_EQ(saved["SHRINKTOFIT"], "1");
    EXPECT_EQ(saved["FITTOPAGE"], "0");

    Click(panel_, ID_ORIGINAL_SIZE);
    ExpectOnlyModeShown(ID_ORIGINAL_SIZE);
    ExpectEnabled(panel_, RESOLUTION_FIELDS, false);
}

TEST_F(SettingsPanelTest, HeightOptionMovesTheEditableFields)
{
    OpenPdf({{"CUSTOMSIZE", "1"},
          {"ORIGINALSIZE", "0"}});
    ExpectEnabled(panel_, WIDTH_FIELDS, true);
    Click(panel_, ID_HEIGHT_OPTION);
    ExpectEnabled(panel_, WIDTH_FIELDS, false);
    ExpectEnabled(panel_, HEIGHT_FIELDS, true);
    SettingsMap saved = Store();
    EXPECT_EQ(saved["ORIGINALWIDTHOPTION"], "0");
    EXPECT_EQ(saved["ORIGINALHEIGHTOPTION"], "1");
}

// Stored flags that name several modes, or none, load as the one mode the conversion would use.
TEST_F(SettingsPanelTest, LoadsShowExactlyOneMode)
{
    const struct {
        StoredSettings modes;
        int shown;
    } cases[] = {
        {{{"ORIGINALSIZE", "0"}}, ID_ORIGINAL_SIZE},
        {{{"CUSTOMSIZE", "1"}}, ID_CUSTOM_SIZE},  // an absent ORIGINALSIZE does not outrank it
        {{{"ORIGINALSIZE", "0"}, {"CUSTOMSIZE", "1"}}, ID_CUSTOM_SIZE},
        {{{"ORIGINALSIZE", "1"}, {"FORCERESOLUTION", "1"}}, ID_ORIGINAL_SIZE},
        {{{"ORIGINALSIZE", "0"}, {"FORCERESOLUTION", "1"}, {"FORCEAUTOSCALE", "1"}}, ID_FORCE_RESOLUTION},
        {{{"ORIGINALSIZE", "0"}, {"FORCEAUTOSCALE", "1"}}, ID_AUTO_SCALE},
        {{{"ORIGINALSIZE", "true"}, {"FORCEAUTOSCALE", "1"}}, ID_AUTO_SCALE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.shown);
        OpenPdf(c.modes);
        ExpectOnlyModeShown(c.shown);
        SettingsMap saved = Store();
        int chosen = 0;
        for (const char* key : {"ORIGINALSIZE", "CUSTOMSIZE", "FORCERESOLUTION", "FORCEAUTOSCALE"})
            chosen += saved[key] == "1";
        EXPECT_EQ(chosen, 1);
    }
}

TEST_F(SettingsPanelTest, UnitSwitchesConvertTheTypedValues)
{
    OpenPdf({{"CUSTOMSIZE", "1"},
          {"ORIGINALSIZE", "0"}, {"FORCERESOLUTION", "0"}});
    Choose(panel_, ID_WIDTH_UNIT, "mm");
    EXPECT_EQ(TextOf(panel_, ID_WIDTH_TEXT), "6.3500");
    Choose(panel_, ID_WIDTH_UNIT, "inch");
    EXPECT_EQ(TextOf(panel_, ID_WIDTH_TEXT), "0.2500");

    Click(panel_, ID_FORCE_RESOLUTION);
    Choose(panel_, ID_RESOLUTION_UNIT, "pixels/cm");
    EXPECT_EQ(TextOf(panel_, ID_RESOLUTION_TEXT), "236.2205");
    Choose(panel_, ID_RESOLUTION_UNIT, "pixels/inch");
    EXPECT_EQ(TextOf(panel_, ID_RESOLUTION_TEXT), "600.0001");
    SettingsMap saved = Store();
    EXPECT_EQ(saved["RESOLUTION"], "600.0001");
    EXPECT_EQ(saved["RESOLUTIONUNIT"], "pixels/inch");
}

TEST_F(SettingsPanelTest, ConstrainedHeightIgnoresTheStoredWidthUnit)
{
    OpenPdf({{"CONTRAINPROPORTION", "1"},
          {"ORIGINALWIDTHOPTION", "0"}, {"ORIGINALHEIGHTOPTION", "1"},
          {"ORIGINALWIDTHUNIT", "mm"}, {"ORIGINALHEIGHTUNIT", "mm"}});
    EXPECT_EQ(TextOf(panel_, ID_WIDTH_UNIT), "inch");
    EXPECT_EQ(TextOf(panel_, ID_HEIGHT_UNIT), "mm");
}

// A custom size or resolution out of range refuses the save, names the range and puts a valid
// value into the box.
TEST_F(SettingsPanelTest, RangeChecksOnSave)
{
    const struct {
        StoredSettings mode;
        int box;
        const char* typed;
        const char* range;       // empty: accepted
        const char* replacement;
    } cases[] = {
        {{{"ORIGINALSIZE", "0"}, {"CUSTOMSIZE", "1"}, {"CONTRAINPROPORTION", "0"}}, ID_WIDTH_TEXT, "50", "(0.25in - 48in)", "0.25"},
        {{{"ORIGINALSIZE", "0"}, {"CUSTOMSIZE", "1"}, {"CONTRAINPROPORTION", "0"}}, ID_HEIGHT_TEXT, "0.2", "(0.25in - 48in)", "0.25"},
        {{{"ORIGINALSIZE", "0"}, {"CUSTOMSIZE", "1"}, {"CONTRAINPROPORTION", "0"}}, ID_WIDTH_TEXT, "48", "", ""},
        {{{"ORIGINALSIZE", "0"}, {"CUSTOMSIZE", "1"}, {"CONTRAINPROPORTION", "0"}, {"ORIGINALWIDTHUNIT", "mm"}},
         ID_WIDTH_TEXT, "1221", "(5mm - 1220mm)", "5"},
        {{{"ORIGINALSIZE", "0"}, {"CUSTOMSIZE", "1"}, {"CONTRAINPROPORTION", "0"}, {"ORIGINALWIDTHUNIT", "mm"}},
         ID_WIDTH_TEXT, "1220", "", ""},
        // A unit the choice does not list leaves it showing its unit, which the check then uses.
        {{{"ORIGINALSIZE", "0"}, {"CUSTOMSIZE", "1"}, {"CONTRAINPROPORTION", "0"}, {"ORIGINALWIDTHUNIT", "furlong"}},
         ID_WIDTH_TEXT, "5000", "(0.25in - 48in)", "0.25"},
        {{{"ORIGINALSIZE", "0"}, {"CUSTOMSIZE", "1"}, {"ORIGINALWIDTHOPTION", "0"}, {"ORIGINALHEIGHTOPTION", "1"},
          {"ORIGINALWIDTH", "50"}},
         ID_HEIGHT_TEXT, "2", "", ""},
        {{{"ORIGINALSIZE", "0"}, {"FORCERESOLUTION", "1"}}, ID_RESOLUTION_TEXT, "4000", "", ""},
        {{{"ORIGINALSIZE", "0"}, {"FORCERESOLUTION", "1"}}, ID_RESOLUTION_TEXT, "4001", "(1 - 4000 pixels/inch)", "1"},
        {{{"ORIGINALSIZE", "0"}, {"FORCERESOLUTION", "1"}}, ID_RESOLUTION_TEXT, "0.5", "(1 - 4000 pixels/inch)", "1"},
        {{{"ORIGINALSIZE", "0"}, {"FORCERESOLUTION", "1"}}, ID_RESOLUTION_TEXT, "dpi", "(1 - 4000 pixels/inch)", "1"},
        {{{"ORIGINALSIZE", "0"}, {"FORCERESOLUTION", "1"}, {"RESOLUTIONUNIT", "pixels/cm"}}, ID_RESOLUTION_TEXT, "100000", "", ""},
        {{{"ORIGINALSIZE", "0"}, {"FORCERESOLUTION", "1"}, {"RESOLUTIONUNIT", "pixels/cm"}}, ID_RESOLUTION_TEXT, "100001",
         "(1 - 100,000 pixels/cm)", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.box << " typed " << c.typed);
        OpenPdf(c.mode);
        Type(panel_, c.box, c.typed);
        if (*c.range == '\0') {
            Store();
        } else {
            const wxString message = StoreRefused();
            EXPECT_NE(message.find(c.range), wxString::npos) << message;
            if (c.box == ID_RESOLUTION_TEXT)
                EXPECT_NE(message.find("required for Resolution"), wxString::npos) << message;
            else
                EXPECT_NE(message.find("required for Width / Height"), wxString::npos) << message;
            EXPECT_EQ(TextOf(panel_, c.box), c.replacement);
        }
    }
}

TEST_F(SettingsPanelTest, CommaSeparatorShowsCommasAndStoresPoints)
{
    wxLocale german(wxLANGUAGE_GERMAN, wxLOCALE_DONT_LOAD_DEFAULT);
    ASSERT_TRUE(german.IsOk()) << "the de_DE locale is missing";
    OpenPdf({{"CUSTOMSIZE", "1"}, {"ORIGINALSIZE", "0"}, {"CONTRAINPROPORTION", "0"},
             {"ORIGINALWIDTH", "6.35"}, {"ORIGINALWIDTHUNIT", "mm"}});
    EXPECT_EQ(TextOf(panel_, ID_WIDTH_TEXT), "6,35");
    Choose(panel_, ID_WIDTH_UNIT, "inch");
    EXPECT_EQ(TextOf(panel_, ID_WIDTH_TEXT), "0,2500");
    Type(panel_, ID_HEIGHT_TEXT, "1,5");
    SettingsMap saved = Store();
    EXPECT_EQ(saved["ORIGINALWIDTH"], "0.2500");
    EXPECT_EQ(saved["ORIGINALHEIGHT"], "1.5");
    EXPECT_EQ(saved["FORCEPAGESIZEX"], "612.000000");

    // The resolution too is shown with the comma and stored with ".", which a job reads.
    Click(panel_, ID_FORCE_RESOLUTION);
    Choose(panel_, ID_RESOLUTION_UNIT, "pixels/cm");
    EXPECT_EQ(TextOf(panel_, ID_RESOLUTION_TEXT), "236,2205");
    saved = Store();
    EXPECT_EQ(saved["RESOLUTION"], "236.2205");
    EXPECT_EQ(TextOf(panel_, ID_RESOLUTION_TEXT), "236,2205");
    OpenPdf({{"ORIGINALSIZE", "0"}, {"FORCERESOLUTION", "1"}, {"RESOLUTION", "236.5"}});
    EXPECT_EQ(TextOf(panel_, ID_RESOLUTION_TEXT), "236,5");
    EXPECT_EQ(Store()["RESOLUTION"], "236.5");
}

TEST(DecimalValidatorTest, AcceptsDigitsAndTheUsersSeparatorOnly)
{
    wxString target;
    const struct {
        const char* separator;
        const char* text;
        bool valid;
    } cases[] = {
        {",", "12,5", true}, {",", "12.5", false}, {",", "+1", false}, {",", "-1", false},
        {",", "1e3", false}, {",", "1E3", false}, {".", "12.5", true}, {".", "12,5", false},
    };
    for (const auto& c : cases) {
        wxTextValidator validator = CreateDecimalValidator(&target, c.separator);
        EXPECT_EQ(validator.IsValid(c.text).empty(), c.valid) << c.separator << " " << c.text;
    }
}

TEST_F(SettingsPanelTest, ControlsDisabledWhateverTheSettingsSay)
{
    panel_ = wxDynamicCast(CreateSettingsPanel(frame_, ServerCapabilities(), "TIFF", ".tiff, .tif",
                                               true, false),
                           ImageSizePanelWithResolutionTIFF);
    ASSERT_NE(panel_, nullptr);
    SettingsMap settings;
    settings["OUTPUTFILETYPEPDF"] = "1";
    settings["OUTPUTFILETYPETIFF"] = "0";
    panel_->LoadSettings(settings);
    ExpectEnabled(panel_, ALL_OUTPUT_CONTROLS, false);
    ExpectEnabled(panel_, ALL_IMAGE_SIZE_CONTROLS, false);
    ExpectEnabled(panel_, PAGE_CONTROLS_LOADED, false);
}
