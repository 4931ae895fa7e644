/*
 * Builds the fixture's server document and keeps one frame per test, in which Open or OpenPdf
 * creates a fresh settings session and its panel. Store, StoreRefused and ExpectOnlyModeShown use
 * session_ and panel_ without checking them, so a test must open a panel first. StoreRefused
 * answers the one message box a refused save shows through ExpectMessage and hands its text back.
 */
#include "SettingsPanelFixture.h"

wxString ServerCapabilities(const wxString& units)
{
    // The units text goes in unchecked. All sizes are in points: 72 points make an inch, so the
    // custom limits of 72 to 936 by 72 to 1368 are 1 x 1 to 13 x 19 inches.
    return "<Capabilities><GA2_FETCHBINS>yes</GA2_FETCHBINS>"
           "<Units>" + units + "</Units><OSUnit>mm</OSUnit>"
           "<SheetInfo>"
           "<PaperName>Letter</PaperName><PaperAlias>LTR</PaperAlias>"
           "<PaperDisplayName>Letter 8.5x11</PaperDisplayName>"
           "<Left>12</Left><Top>13</Top><Right>600</Right><Bottom>780</Bottom>"
           "<Width>612</Width><Height>792</Height><PSCommand>LetterCmd</PSCommand>"
           "<PaperName>A4</PaperName><PaperAlias>A4</PaperAlias>"
           "<PaperDisplayName>A4 210x297</PaperDisplayName>"
           "<Left>11.5</Left><Top>12.5</Top><Right>583.5</Right><Bottom>829.5</Bottom>"
           "<Width>595</Width><Height>842</Height><PSCommand>A4Cmd</PSCommand>"
           "</SheetInfo>"
           "<CustomPageSizeInfo><LeftHWMargin>10</LeftHWMargin><TopHWMargin>14</TopHWMargin>"
           "<RightHWMargin>12</RightHWMargin><BottomHWMargin>16</BottomHWMargin>"
           "<command>CustomCmd</command><MaxMediaWidth>936</MaxMediaWidth>"
           "<MaxMediaHeight>1368</MaxMediaHeight><MinMediaWidth>72</MinMediaWidth>"
           "<MinMediaHeight>72</MinMediaHeight></CustomPageSizeInfo>"
           "</Capabilities>";
}

void SettingsPanelTest::SetUp()
{
    frame_ = new wxFrame(nullptr, wxID_ANY, "settings");
}

void SettingsPanelTest::TearDown()
{
    delete frame_;
}

ImageSizePanelWithResolutionTIFF* SettingsPanelTest::Open(StoredSettings stored,
                                                          const wxString& capabilities)
{
    // The earlier panel goes before its session is replaced, so that the frame holds one panel at
    // a time.
    if (panel_)
        panel_->Destroy();
    // emplace destroys any previous session and builds a new one from `capabilities`, so nothing
    // restored for an earlier panel carries over.
    session_.emplace(capabilities);
    session_->Restore(stored);
    panel_ = session_->Open(frame_);
    return panel_;
}

ImageSizePanelWithResolutionTIFF* SettingsPanelTest::OpenPdf(StoredSettings stored,
                                                             const wxString& capabilities)
{
    if (panel_)
        panel_->Destroy();
    session_.emplace(capabilities);
    // The PDF choice is restored first and `stored` after it.
    session_->Restore({{"OUTPUTFILETYPEPDF", "1"}, {"OUTPUTFILETYPETIFF", "0"}});
    session_->Restore(stored);
    panel_ = session_->Open(frame_);
    return panel_;
}

SettingsMap SettingsPanelTest::Store()
{
    SettingsMap saved;
    // A store that succeeds returns 0.
    EXPECT_EQ(session_->Store(saved), 0);
    return saved;
}

wxString SettingsPanelTest::StoreRefused()
{
    wxString message;
    SettingsMap saved;
    // wxTEST_DIALOG runs the store while expecting exactly one message box; ExpectMessage answers
    // it with OK and copies its text into `message`. A refusal returns -1.
    wxTEST_DIALOG(EXPECT_EQ(session_->Store(saved), -1), ExpectMessage(&message));
    EXPECT_TRUE(saved.empty()) << "a refused store wrote XML";
    return message;
}

void SettingsPanelTest::ExpectOnlyModeShown(int id)
{
    // Each of the four buttons is checked, so a second button that also shows as on fails the test
    // as well.
    for (int mode : {ID_ORIGINAL_SIZE, ID_CUSTOM_SIZE, ID_FORCE_RESOLUTION, ID_AUTO_SCALE})
        EXPECT_EQ(IsOn(panel_, mode), mode == id) << "mode button " << mode;
}
