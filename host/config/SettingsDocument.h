// The filter's settings as the host keeps them. In a Folder.cfg each filter has its own child of
// FilterSetting, named by the filter's identifier, holding one "UI" element; other documents are
// searched for their first "UI" element.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>
#include <wx/xml/xml.h>

#include "host/options/CommandLine.h"

struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Loads an XML file; throws SettingsError naming the file and what is wrong with it.
std::unique_ptr<wxXmlDocument> LoadXmlFile(const std::filesystem::path& path);
// Throws SettingsError naming the file when it is larger than any XML document is taken.
void RefuseOversizedXml(const std::filesystem::path& path);

// FilterSetting/<filterId>/UI below the root first, else the first "UI" anywhere, the root
// included; null when there is none.
const wxXmlNode* FindFilterUi(const wxXmlNode* root, const wxString& filterId);

// The node the filter loads its settings from: an element holding a copy of `ui` (an empty "UI"
// when null) with each override in order replacing every element of its key.
std::unique_ptr<wxXmlNode> BuildSettingsNode(const wxXmlNode* ui, const std::vector<SettingOverride>& overrides);

// A setting's value in such a node as the filter reads it (the last text wins), or `absent`.
wxString SettingValue(const wxXmlNode& settings, const wxString& key, const wxString& absent);

// The element of a Folder.cfg document that holds the filter's settings, made when missing and
// emptied of its old "UI", so that StoreSettings appends the only one.
wxXmlNode* PrepareFilterSettings(wxXmlDocument& folderConfig, const wxString& filterId);

// Puts the keys of the "UI" element below `filterSettings` in name order: the filter writes them
// in its hash map's order, which changes from save to save, while a fetchbin's Folder.cfg should
// change only where a setting does.
void OrderSettingsByKey(wxXmlNode& filterSettings);
