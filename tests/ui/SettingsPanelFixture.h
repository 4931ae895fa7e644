// A frame per test, a server document with two papers and custom size limits, and the host's
// settings session around the panel.
#pragma once

#include <gtest/gtest.h>
#include <optional>
#include <wx/frame.h>

#include "FilterSession.h"
#include "PanelDriver.h"
#include "ui/SettingsPanelIds.h"

// Letter and A4; custom pages from 1 x 1 to 13 x 19 inches; hardware margins 10/12/14/16.
wxString ServerCapabilities(const wxString& units = "inch");

class SettingsPanelTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Restores `stored`, then creates the panel as the host does (replacing an earlier one).
    ImageSizePanelWithResolutionTIFF* Open(StoredSettings stored,
                                           const wxString& capabilities = ServerCapabilities());
    // The same with PDF output, which leaves the page and image size sections unlocked.
    ImageSizePanelWithResolutionTIFF* OpenPdf(StoredSettings stored = {},
                                              const wxString& capabilities = ServerCapabilities());
    // Stores and expects success; the keys written.
    SettingsMap Store();
    // Stores, expects a refusal with one message box; the message.
    wxString StoreRefused();

    // Exactly one of the four image size mode buttons shows as chosen: this one.
    void ExpectOnlyModeShown(int id);

    wxFrame* frame_ = nullptr;
    std::optional<FilterSession> session_;
    ImageSizePanelWithResolutionTIFF* panel_ = nullptr;
};
