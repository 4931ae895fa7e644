// The custom page size dialog on its own (shown without a modal loop, so OK hides it with the
// OK code) and the panel's "Custom..." flow through the modal dialog hook.
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

#include "SettingsPanelFixture.h"
#include "ui/CustomPageSizeDlg.h"

namespace {
// Limits of 1 x 1 to 13 x 19 inches.
struct DialogLimits {
    // These are in inches, Make's default unit. In millimetres they become 25.4-330.2 by
    // 25.4-482.6, as the millimetre case passes them.
    double minimumWidth = 1, maximumWidth = 13, minimumHeight = 1, maximumHeight = 19;
};

// Answers the panel's dialog: types the sizes key by key, then presses OK or Cancel.
class AnswerCustomSize : public wxExpectModalBase<CustomPageSizeDlg, AnswerCustomSize> {
public:
    AnswerCustomSize(const wxString& width, const wxString& height, int button)
        : width_(width), height_(height), button_(button) {}

protected:
    // Runs in place of the modal loop, and what it returns is what the panel's ShowModal gets.
    int OnInvoked(CustomPageSizeDlg* dialog) const override
    {
        Retype(dialog, ID_CUSTOM_WIDTH, width_);
        Retype(dialog, ID_CUSTOM_HEIGHT, height_);
        // A button other than OK is returned without pressing anything, so the typed sizes never
        // reach the dialog's check.
        if (button_ != wxID_OK)
            return button_;
        Click(dialog, wxID_OK);
        // The dialog keeps the OK code only if its own check accepted the sizes; otherwise the
        // panel is told Cancel, as if the dialog had been refused.
        return dialog->GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
    }

private:
    wxString width_;
    wxString height_;
    int button_;
};

class CustomPageSizeDlgTest : public testing::Test {
protected:
    // Each test gets a new frame to be the parent of the dialogs it makes.
    void SetUp() override { frame_ = new wxFrame(nullptr, wxID_ANY, "dialogs"); }
    void TearDown() override { delete frame_; }

    CustomPageSizeDlg* Make(double width, double height, Unit_t unit = UNIT_INCH,
                            DialogLimits limits = DialogLimits(), bool lengthWording = false)
    {
        return new CustomPageSizeDlg(frame_, wxID_ANY, "Custom page size", limits.minimumWidth,
                                     limits.maximumWidth, limits.minimumHeight,
                                     limits.maximumHeight, width, height, unit, lengthWording);
    }

    // Presses OK; the message shown, empty when there was none.
    wxString PressOk(CustomPageSizeDlg* dialog, bool expectMessage)
    {
        wxString message;
        if (expectMessage) {
            // wxTEST_DIALOG expects exactly one message box and records its text. A message box
            // that comes unexpectedly in the other branch reaches the main's unexpected-dialog
            // hook and fails the test.
            wxTEST_DIALOG(Click(dialog, wxID_OK), ExpectMessage(&message));
        } else {
            Click(dialog, wxID_OK);
        }
        return message;
    }

    wxFrame* frame_ = nullptr;
};
}

TEST_F(CustomPageSizeDlgTest, OutOfRangeSizesStartAsLetterOrTheMinimum)
{
    // Width 20 is above the 13 maximum, so the sizes start as Letter, 8.5 x 11, which fits. The
    // in-range height of 5 is replaced too.
    CustomPageSizeDlg* dialog = Make(20, 5);
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_WIDTH), "8.50");
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_HEIGHT), "11.00");
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_WIDTH_RANGE), "(1.00 - 13.00)");
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_HEIGHT_RANGE), "(1.00 - 19.00)");
    EXPECT_TRUE(IsOn(dialog, ID_CUSTOM_UNIT_INCH));

    DialogLimits narrow;
    narrow.minimumWidth = 9;
    // Letter's 8.5 width is below the new 9 minimum, so both sides take their minimums, 9 and 1.
    dialog = Make(20, 5, UNIT_INCH, narrow);
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_WIDTH), "9.00");
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_HEIGHT), "1.00");

    // A size of 100 mm lies inside the 25.4-330.2 mm limits, so it is kept, and the unit starts as
    // millimetres.
    dialog = Make(100, 200, UNIT_MM, {25.4, 330.2, 25.4, 482.6});
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_WIDTH), "100.00");
    EXPECT_TRUE(IsOn(dialog, ID_CUSTOM_UNIT_MM));
}

TEST_F(CustomPageSizeDlgTest, LimitsTheWrongWayRoundStillGiveFiniteValues)
{
    // No width satisfies the limits 10 to 5, so Letter fails and each side takes the minimum it
    // was given, 10 and 12.
    CustomPageSizeDlg* dialog = Make(8, 8, UNIT_INCH, {10, 5, 12, 6});
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_WIDTH), "10.00");
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_HEIGHT), "12.00");
    const wxString message = PressOk(dialog, true);
    // The message gives the range as passed, minimum first, and OK is refused because no value can
    // pass.
    EXPECT_NE(message.find("10.00-5.00"), wxString::npos) << message;
    EXPECT_NE(dialog->GetReturnCode(), wxID_OK);
}

TEST_F(CustomPageSizeDlgTest, KeystrokesAreFilteredAsTyped)
{
    CustomPageSizeDlg* dialog = Make(8.5, 11);
    Retype(dialog, ID_CUSTOM_WIDTH, "8");
    // The letter is undone, and the caret goes back to where it stood before the keystroke.
    TypeKey(dialog, ID_CUSTOM_WIDTH, 'q');
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_WIDTH), "8");
    EXPECT_EQ(CaretOf(dialog, ID_CUSTOM_WIDTH), 1);

    // The second separator is dropped, 2 and 5 are accepted, and 9 would be a third decimal, so it
    // is dropped as well, which leaves "8.25".
    TypeKey(dialog, ID_CUSTOM_WIDTH, '.');
    TypeKey(dialog, ID_CUSTOM_WIDTH, '.');
    TypeKey(dialog, ID_CUSTOM_WIDTH, '2');
    TypeKey(dialog, ID_CUSTOM_WIDTH, '5');
    TypeKey(dialog, ID_CUSTOM_WIDTH, '9');
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_WIDTH), "8.25");

    Retype(dialog, ID_CUSTOM_HEIGHT, "1");
    TypeKey(dialog, ID_CUSTOM_HEIGHT, '9');
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_HEIGHT), "19");
    // A value of 190 is above the maximum, so the field goes back to the last accepted text, "19",
    // which is exactly the maximum.
    TypeKey(dialog, ID_CUSTOM_HEIGHT, '0');
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_HEIGHT), "19") << "190 is above the maximum of 19";

    PressOk(dialog, false);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
    double width = 0, height = 0;
    Unit_t unit = UNIT_INCH;
    // GetPageSize reports points whatever unit the dialog shows: 8.25 x 72 = 594 and 19 x 72 =
    // 1368.
    dialog->GetPageSize(width, height, unit);
    EXPECT_DOUBLE_EQ(width, 8.25 * 72);
    EXPECT_DOUBLE_EQ(height, 19 * 72);
    EXPECT_EQ(unit, UNIT_POINT);
}

TEST_F(CustomPageSizeDlgTest, ADigitAboveTheMaximumBeforeAnyAcceptedKeystrokeEmptiesTheField)
{
    CustomPageSizeDlg* dialog = Make(8.5, 11);
    wxTextCtrl* width = wxDynamicCast(wxWindow::FindWindowById(ID_CUSTOM_WIDTH, dialog), wxTextCtrl);
    // With the caret before "8.50", typing 5 gives "58.50", which is above 13. No keystroke has
    // been accepted yet, so the last accepted text is empty.
    width->SetInsertionPoint(0);
    TypeKey(dialog, ID_CUSTOM_WIDTH, '5');
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_WIDTH), "");
    // An emptied field reads as 0: OK refuses it and the dialog stays open.
    const wxString message = PressOk(dialog, true);
    EXPECT_NE(message.find("1.00-13.00"), wxString::npos) << message;
    EXPECT_NE(message.find("required for Width"), wxString::npos) << message;
    EXPECT_NE(dialog->GetReturnCode(), wxID_OK);
}

TEST_F(CustomPageSizeDlgTest, TooSmallIsAnErrorInEveryUnitAndBelowTheMinimumAWarning)
{
    // The 0.1 floor is the same number in inches, millimetres and points, so 0.09 is refused in
    // each unit.
    for (int unitId : {ID_CUSTOM_UNIT_INCH, ID_CUSTOM_UNIT_MM, ID_CUSTOM_UNIT_POINT}) {
        SCOPED_TRACE(unitId);
        CustomPageSizeDlg* dialog = Make(8.5, 11);
        Click(dialog, unitId);
        Retype(dialog, ID_CUSTOM_WIDTH, "0.09");
        const wxString message = PressOk(dialog, true);
        EXPECT_NE(message.find("required for Width"), wxString::npos) << message;
        EXPECT_NE(dialog->GetReturnCode(), wxID_OK);
        // Each dialog in the loop is destroyed before the next one is made.
        dialog->Destroy();
    }

    CustomPageSizeDlg* dialog = Make(8.5, 11);
    // A height of 0.5 in is below the 1 in minimum but not below 0.1, so a warning is shown and
    // the dialog still closes with OK.
    Retype(dialog, ID_CUSTOM_HEIGHT, "0.5");
    const wxString warning = PressOk(dialog, true);
    EXPECT_NE(warning.find("The page size Height selected is smaller"), wxString::npos) << warning;
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);

    // Exactly 0.1 passes without a message, even below the minimum.
    dialog = Make(100, 100, UNIT_POINT, {72, 936, 72, 1368});
    Retype(dialog, ID_CUSTOM_WIDTH, "0.1");
    PressOk(dialog, false);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
}

TEST_F(CustomPageSizeDlgTest, LengthWordingNamesTheSecondDimensionLength)
{
    // With the length wording, the second dimension's label and both kinds of message say Length
    // instead of Height.
    CustomPageSizeDlg* dialog = Make(8.5, 11, UNIT_INCH, DialogLimits(), true);
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_HEIGHT_LABEL), "Length:");
    Retype(dialog, ID_CUSTOM_HEIGHT, "0.5");
    EXPECT_NE(PressOk(dialog, true).find("The page size Length selected"), wxString::npos);

    dialog = Make(8.5, 11, UNIT_INCH, DialogLimits(), true);
    Retype(dialog, ID_CUSTOM_HEIGHT, "0");
    EXPECT_NE(PressOk(dialog, true).find("required for Length"), wxString::npos);
}

TEST_F(CustomPageSizeDlgTest, UnitSwitchesRoundTheLimitsAtEachStep)
{
    CustomPageSizeDlg* dialog = Make(8.5, 11);
    // The range shows the inch limits converted and rounded, and the width shows 8.5 in as 215.90
    // mm.
    Click(dialog, ID_CUSTOM_UNIT_MM);
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_WIDTH_RANGE), "(25.40 - 330.20)");
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_WIDTH), "215.90");
    // Switching back gives exactly 1.00-13.00 and 1.00-19.00, because the limits are rounded at
    // each switch.
    Click(dialog, ID_CUSTOM_UNIT_INCH);
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_WIDTH_RANGE), "(1.00 - 13.00)");
    EXPECT_EQ(TextOf(dialog, ID_CUSTOM_HEIGHT_RANGE), "(1.00 - 19.00)");

    Click(dialog, ID_CUSTOM_UNIT_MM);
    Retype(dialog, ID_CUSTOM_WIDTH, "100");
    PressOk(dialog, false);
    double width = 0, height = 0;
    Unit_t unit = UNIT_INCH;
    dialog->GetPageSize(width, height, unit);
    EXPECT_EQ(unit, UNIT_POINT);
    // 100 mm is 100 / 25.4 x 72, about 283.46 pt. The height went to millimetres and back, 11 in
    // to 279.40 mm, which is still 792 pt. EXPECT_NEAR allows for the conversions in between.
    EXPECT_NEAR(width, 100 / 25.4 * 72, 1e-9);
    EXPECT_NEAR(height, 11 * 72, 1e-9);
}

TEST_F(SettingsPanelTest, AcceptedCustomSizesAreListedAndStored)
{
    OpenPdf();
    // The click opens the custom dialog through the modal hook, and AnswerCustomSize fills it in
    // and presses OK.
    wxTEST_DIALOG(Click(panel_, ID_CUSTOM_PAGE_SIZE_BUTTON), AnswerCustomSize("8.5", "11", wxID_OK));
    EXPECT_EQ(TextOf(panel_, ID_PAGE_SIZE_BOX), "8.50in x 11.00in");
    wxTEST_DIALOG(Click(panel_, ID_CUSTOM_PAGE_SIZE_BUTTON), AnswerCustomSize("5", "7", wxID_OK));
    EXPECT_EQ(TextOf(panel_, ID_PAGE_SIZE_BOX), "5.00in x 7.00in");
    auto* box = wxDynamicCast(wxWindow::FindWindowById(ID_PAGE_SIZE_BOX, panel_), wxComboBox);
    ASSERT_EQ(box->GetCount(), 6u);  // two papers, the two pages made from the images, two custom sizes
    // Custom sizes are added after the other entries in the order they were accepted, so the first
    // custom size sits at index 4.
    EXPECT_EQ(box->GetString(4), "8.50in x 11.00in");

    SettingsMap saved = Store();
    EXPECT_EQ(saved["CUSTOMPAGESIZE"], "1");
    EXPECT_EQ(saved["DEFAULTPAGESIZE"], "5.00in x 7.00in");
    // The newest custom size is the one stored, in points: 5 x 72 = 360 and 7 x 72 = 504.
    EXPECT_EQ(saved["FORCEPAGESIZEX"], "360.000000");
    EXPECT_EQ(saved["CUSTOMPAGEHEIGHT"], "504.000000");

    // The earlier entry chosen again is the size it names.
    Choose(panel_, ID_PAGE_SIZE_BOX, "8.50in x 11.00in");
    saved = Store();
    // Choosing the earlier entry again stores its own size, 8.5 x 72 = 612 by 11 x 72 = 792, which
    // also opens the page-size command.
    EXPECT_EQ(saved["FORCEPAGESIZEX"], "612.000000");
    EXPECT_EQ(saved["PAGESIZE_COMMAND"], "\n612 792 0 0 1CustomCmd");
}

TEST_F(SettingsPanelTest, CancelledCustomSizeKeepsThePreviousSize)
{
    OpenPdf({{"DEFAULTPAGESIZE", "A4"}});
    // A cancelled dialog adds no entry and leaves A4 selected and stored, with CUSTOMPAGESIZE
    // still off.
    wxTEST_DIALOG(Click(panel_, ID_CUSTOM_PAGE_SIZE_BUTTON), AnswerCustomSize("5", "7", wxID_CANCEL));
    EXPECT_EQ(TextOf(panel_, ID_PAGE_SIZE_BOX), "A4 210x297");
    SettingsMap saved = Store();
    EXPECT_EQ(saved["CUSTOMPAGESIZE"], "0");
    EXPECT_EQ(saved["FORCEPAGESIZEX"], "595.000000");
}

TEST_F(SettingsPanelTest, CustomSizeInPointsTakesItsAreaFromTheHardwareMargins)
{
    OpenPdf({}, ServerCapabilities("point"));
    wxTEST_DIALOG(Click(panel_, ID_CUSTOM_PAGE_SIZE_BUTTON), AnswerCustomSize("600", "800", wxID_OK));
    // With the server's unit in points, the dialog is answered and the size listed in points.
    EXPECT_EQ(TextOf(panel_, ID_PAGE_SIZE_BOX), "600.00pt x 800.00pt");
    SettingsMap saved = Store();
    EXPECT_EQ(saved["IMAGEEABLESIZELLX"], "10");
    EXPECT_EQ(saved["IMAGEEABLESIZELLY"], "16");
    // The printable area's upper corner is the 600 x 800 page less 12 and 14 points, and its lower
    // corner is 10 and 16.
    EXPECT_EQ(saved["IMAGEEABLESIZEURX"], "588.000000");
    EXPECT_EQ(saved["IMAGEEABLESIZEURY"], "786.000000");
    EXPECT_EQ(saved["CUSTOMPAGETUNIT"], "2");
}

// A stored paper that this server does not list stays in the size box; chosen again after a
// custom size it is that paper again, not the custom size under its name.
TEST_F(SettingsPanelTest, UnlistedStoredSizeChosenAfterACustomOneIsStoredAsItWas)
{
    // Tabloid is not among this server's papers, but it stays in the box with the stored width of
    // 792.
    OpenPdf({{"DEFAULTPAGESIZE", "Tabloid"}, {"FORCEPAGESIZEX", "792.000000"}, {"CUSTOMPAGESIZE", "0"}});
    wxTEST_DIALOG(Click(panel_, ID_CUSTOM_PAGE_SIZE_BUTTON), AnswerCustomSize("8.5", "11", wxID_OK));
    // Choosing Tabloid again after a custom size stores the Tabloid keys as they were restored,
    // not the custom size.
    Choose(panel_, ID_PAGE_SIZE_BOX, "Tabloid");
    SettingsMap saved = Store();
    EXPECT_EQ(saved["DEFAULTPAGESIZE"], "Tabloid");
    EXPECT_EQ(saved["CUSTOMPAGESIZE"], "0");
    EXPECT_EQ(saved["FORCEPAGESIZEX"], "792.000000");
}
