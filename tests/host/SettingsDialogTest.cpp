// `fetchbin settings`: the window on a fetchbin made by `fetchbin init`, OK pressed through the
// toolkit's modal dialog hook.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "Program.h"
#include "TempFolder.h"
#include "host/settings/Catalogues.h"
#include "host/config/FetchbinConfig.h"
#include "host/plugin/PluginLibrary.h"
#include "host/settings/SettingsDialog.h"
#include "host/text/Messages.h"
#include "host/text/WxText.h"

namespace fs = std::filesystem;

namespace {

// Does in the shown window what the test asks, then presses OK as a user would; ShowModal gives
// back the window's return code (wxID_OK only once the settings were stored).
class PressOk : public wxExpectModalBase<FetchbinSettingsDialog, PressOk> {
public:
    // Without an edit, the dialog is confirmed just as it opened.
    explicit PressOk(std::function<void(FetchbinSettingsDialog&)> edit = {}) : edit_(std::move(edit)) {}

protected:
    int OnInvoked(FetchbinSettingsDialog* dialog) const override
    {
        if (edit_)
            edit_(*dialog);
        // The click is sent as an event to OK's handler, so the dialog's own validation and
        // storing run as they would for a real press.
        wxWindow* ok = dialog->FindWindow(wxID_OK);
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(ok);
        ok->GetEventHandler()->ProcessEvent(click);
        // Returning the dialog's code, not wxID_OK, lets a refused save show up as a code other
        // than wxID_OK.
        return dialog->GetReturnCode();
    }

private:
    std::function<void(FetchbinSettingsDialog&)> edit_;
};

void Choose(wxWindow& window, int id)
{
    // If no radio button has that id, the test fails here and nothing is selected.
    auto* radio = wxDynamicCast(window.FindWindow(id), wxRadioButton);
    ASSERT_NE(radio, nullptr) << id;
    // SetValue alone sends no event in wxWidgets, so the event is sent by hand and the dialog
    // reacts as it would to a click, for example by enabling controls.
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->GetEventHandler()->ProcessEvent(event);
}

class SettingsWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from a fresh fetchbin made by init in its own temporary folder; the
        // plug-in is loaded from FB_PLUGIN_DIR.
        ASSERT_EQ(RunFetchbin({"init", bin.string()}).status, 0);
        plugin = std::make_unique<PluginLibrary>(std::string(std::getenv("FB_PLUGIN_DIR")) + "/libfbtiff.so");
    }

    // As `fetchbin settings` does: a fresh filter with the fetchbin's capabilities and settings.
    int ShowAndPress(const PressOk& press, const std::vector<int>& messageBoxes = {})
    {
        FilterObject filter = plugin->NewFilter();
        // Capabilities go in before the stored settings are restored.
        filter->SetServerCapabilities(ReadFetchbinCapabilities(bin));
        filter->RestoreSettings(ReadFetchbinSettings(bin, "KYV.TIFF.1").get());
        // Allocated with new and closed with Destroy, as wxWidgets expects for a top-level window.
        auto* dialog = new FetchbinSettingsDialog(nullptr, *filter, bin);
        int result = wxID_NONE;
        // Only whether messageBoxes is empty matters: a non-empty list expects exactly one message
        // box, answered with OK, after the dialog's own expectation.
        if (messageBoxes.empty()) {
            wxTEST_DIALOG(result = dialog->ShowModal(), press);
        } else {
            wxTEST_DIALOG(result = dialog->ShowModal(), press, wxExpectModal<wxMessageDialog>(wxID_OK));
        }
        dialog->Destroy();
        return result;
    }

    std::string Config() const { return ReadText(bin / "Folder.cfg"); }

    TempFolder t;
    fs::path bin = t / "bin";
    std::unique_ptr<PluginLibrary> plugin;
};

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    // Counts every occurrence, overlapping ones included, since each search starts one character
    // past the last match.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST_F(SettingsWindow, OkIsTheDefaultButtonAndCancelTheEscapeButton)
{
    FilterObject filter = plugin->NewFilter();
    filter->SetServerCapabilities(ReadFetchbinCapabilities(bin));
    FetchbinSettingsDialog dialog(nullptr, *filter, bin);
    EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(wxID_OK));
    EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);
    EXPECT_TRUE(dialog.GetEscapeId() == wxID_ANY || dialog.GetEscapeId() == wxID_CANCEL);
}

TEST_F(SettingsWindow, TranslationKeysShowAsWords)
{
    // Loaded before the dialog is built, so the portrait and landscape buttons are labelled with
    // words.
    LoadCatalogues();
    FilterObject filter = plugin->NewFilter();
    filter->SetServerCapabilities(ReadFetchbinCapabilities(bin));
    FetchbinSettingsDialog dialog(nullptr, *filter, bin);
    const int portrait = 11003, landscape = 11004;
    EXPECT_EQ(dialog.FindWindow(portrait)->GetLabel(), "Portrait");
    EXPECT_EQ(dialog.FindWindow(landscape)->GetLabel(), "Landscape");
}

// The window's own words follow the user's language, as fetchbin's lines do.
TEST_F(SettingsWindow, TitleInTheUsersLanguage)
{
    // LANGUAGE is set before the messages load and the dialog is built, and removed right after,
    // so the title is already fixed and later tests run without it.
    setenv("LANGUAGE", "de", 1);
    LoadMessages();
    FilterObject filter = plugin->NewFilter();
    filter->SetServerCapabilities(ReadFetchbinCapabilities(bin));
    FetchbinSettingsDialog dialog(nullptr, *filter, bin);
    unsetenv("LANGUAGE");
    EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8("Fetchbin-Einstellungen: bin"));
}

TEST_F(SettingsWindow, OkStoresThePanelUnderTheFiltersOwnChildAndKeepsTheRest)
{
    const std::string before = Config();
    // Choosing 13000, PostScript, and pressing OK must return wxID_OK and write the panel under
    // FilterSetting and the filter's own element.
    EXPECT_EQ(ShowAndPress(PressOk([](FetchbinSettingsDialog& d) { Choose(d, 13000); })), wxID_OK);  // PS
    const std::string after = Config();
    EXPECT_NE(after.find("<FilterSetting>"), std::string::npos) << after;
    EXPECT_NE(after.find("<KYV.TIFF.1>"), std::string::npos) << after;
    EXPECT_NE(after.find("<OUTPUTFILETYPEPS>1</OUTPUTFILETYPEPS>"), std::string::npos) << after;
    // The Paths section from before the save must appear unchanged after it.
    const auto paths = before.substr(before.find("<Paths>"), before.find("</Paths>") - before.find("<Paths>"));
    EXPECT_NE(after.find(paths), std::string::npos);
    // `run --settings` takes the fetchbin's settings from there: PostScript.
    const Result run = RunFetchbin({"run", "--quiet", "--settings", (bin / "Folder.cfg").string(), "--out",
                                    (t / "out").string(), (SourceDir() / "samples/greyscale-lzw.tif").string()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(fs::exists(t / "out/greyscale-lzw.ps")) << run.out;

    // Saved again: still one "UI", now with PDF, and what the filter reads back.
    EXPECT_EQ(ShowAndPress(PressOk([](FetchbinSettingsDialog& d) { Choose(d, 13001); })), wxID_OK);
    const std::string again = Config();
    // A second save replaces the UI element rather than adding another.
    EXPECT_EQ(Count(again, "<UI>"), 1u) << again;
    EXPECT_NE(again.find("<OUTPUTFILETYPEPDF>1</OUTPUTFILETYPEPDF>"), std::string::npos);
    EXPECT_EQ(Count(again, "<FilterSetting>"), 1u);
}

TEST_F(SettingsWindow, ASaveWithoutAChangeLeavesTheFileByteForByte)
{
    EXPECT_EQ(ShowAndPress(PressOk()), wxID_OK);
    // The first save's file becomes the reference for the two saves that follow.
    const std::string first = Config();
    // A fetchbin never configured shows the page `run` prints on: the server's A4.
    EXPECT_NE(first.find("<FORCEPAGESIZEY>842.000000</FORCEPAGESIZEY>"), std::string::npos) << first;
    // Key order is checked as written: AUTOROTATE before COMBINEALLFILES, RESOLUTIONUNIT before
    // SHRINKTOFIT.
    EXPECT_LT(first.find("<AUTOROTATE>"), first.find("<COMBINEALLFILES>")) << first;
    EXPECT_LT(first.find("<RESOLUTIONUNIT>"), first.find("<SHRINKTOFIT>")) << first;
    for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(ShowAndPress(PressOk()), wxID_OK);
        // Saving unchanged settings reproduces the file byte for byte each time.
        EXPECT_EQ(Config(), first);
    }
}

TEST_F(SettingsWindow, ARefusedSaveKeepsTheWindowOpenAndTheFileAsItWas)
{
    const std::string before = Config();
    const auto tooWide = [](FetchbinSettingsDialog& d) {
        Choose(d, 13001);  // PDF, so the image size controls are enabled
        Choose(d, 12001);  // Custom Size
        auto* width = wxDynamicCast(d.FindWindow(12004), wxTextCtrl);
        ASSERT_NE(width, nullptr);
        width->SetValue("2000");  // millimetres, the server's unit: above 1220
    };
    // The width over 1220 brings up one message box, answered with OK; the dialog stays open, so
    // its code is not wxID_OK.
    EXPECT_NE(ShowAndPress(PressOk(tooWide), {wxID_OK}), wxID_OK);
    // A refused save leaves Folder.cfg untouched.
    EXPECT_EQ(Config(), before);
}

}  // namespace
