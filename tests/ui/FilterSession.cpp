/*
 * Drives one TIFF filter as a host would. The constructor gives it the TIFF panel and a capability
 * document, Restore passes it a settings tree, Open asks it for its panel, and Store flattens what
 * the filter writes back into a key map.
 */
#include "FilterSession.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include "tiff/panel/TiffPanel.h"

FilterSession::FilterSession(const wxString& capabilities)
{
    filter_.UsePanel(TiffPanel());
    EXPECT_EQ(filter_.SetServerCapabilities(capabilities), 0);
}

void FilterSession::Restore(StoredSettings stored)
{
    // The root lives on the stack. Each node made with a parent pointer belongs to that parent,
    // and wxXmlNode frees its children when it is destroyed.
    wxXmlNode root(wxXML_ELEMENT_NODE, "Settings");
    auto* ui = new wxXmlNode(&root, wxXML_ELEMENT_NODE, "UI");
    for (const auto& [key, value] : stored) {
        auto* element = new wxXmlNode(ui, wxXML_ELEMENT_NODE, key);
        // Each value goes in a text child of its key element, the same layout Store reads back.
        new wxXmlNode(element, wxXML_TEXT_NODE, "text", value);
    }
    EXPECT_EQ(filter_.RestoreSettings(&root), 0);
}

ImageSizePanelWithResolutionTIFF* FilterSession::Open(wxWindow* parent)
{
    // wxDynamicCast gives null if the panel is not of the expected class, and the EXPECT reports
    // it.
    auto* panel = wxDynamicCast(filter_.CreateFilterPanel(parent), ImageSizePanelWithResolutionTIFF);
    EXPECT_NE(panel, nullptr);
    return panel;
}

int FilterSession::Store(SettingsMap& saved)
{
    wxXmlNode parent(wxXML_ELEMENT_NODE, "Settings");
    const int result = filter_.StoreSettings(&parent);
    // The map is cleared so that keys from an earlier store cannot linger.
    saved.clear();
    for (wxXmlNode* ui = parent.GetChildren(); ui; ui = ui->GetNext()) {
        EXPECT_EQ(ui->GetName(), "UI");
        for (wxXmlNode* key = ui->GetChildren(); key; key = key->GetNext())
            saved[key->GetName()] = key->GetChildren() ? key->GetChildren()->GetContent() : wxString();
    }
    return result;
}
