/*
 * Converts between the settings map and the host's "UI" XML element. ReadSettingsElement merges an
 * element's entries into an existing map, and MakeSettingsElement builds a new element from a map.
 */
#include "tiff/SettingsXml.h"

#include <wx/xml/xml.h>

#include "Plugin/common/core/xml/FindElement.h"

bool ReadSettingsElement(const wxXmlNode* node, SettingsMap& settings)
{
    const wxXmlNode* ui = FindElement(node, "UI", true);
    if (!ui)
        return false;
    // Every child node of every entry is read in turn, so the last one wins.
    for (const wxXmlNode* entry = ui->GetChildren(); entry; entry = entry->GetNext()) {
        for (const wxXmlNode* content = entry->GetChildren(); content; content = content->GetNext())
            settings[entry->GetName()] = content->GetContent();
    }
    return true;
}

wxXmlNode* MakeSettingsElement(const SettingsMap& settings)
{
    // AddChild hands each new node to its parent, so the caller frees the whole tree by deleting
    // only the returned root.
    auto* ui = new wxXmlNode(wxXML_ELEMENT_NODE, "UI");
    for (SettingsMap::const_iterator it = settings.begin(); it != settings.end(); ++it) {
        auto* entry = new wxXmlNode(wxXML_ELEMENT_NODE, it->first);
        // Each value becomes the entry's single text child, the form ReadSettingsElement reads
        // back as that key's value.
        entry->AddChild(new wxXmlNode(wxXML_TEXT_NODE, "text", it->second));
        ui->AddChild(entry);
    }
    return ui;
}
