/*
 * Loads XML files within a size limit and edits settings trees shaped as Settings, then UI, then
 * one element per key holding a text node. Child looks only at direct element children, while
 * FirstNamed searches depth-first and includes the node itself. BuildSettingsNode copies a UI and
 * lays overrides over it, and SettingValue reads a key back. PrepareFilterSettings empties a
 * filter's UI slot in Folder.cfg, and OrderSettingsByKey sorts the keys.
 */
#include "host/config/SettingsDocument.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "Plugin/common/core/xml/XmlLoad.h"
#include "host/text/WxText.h"
#include "host/text/Messages.h"

namespace fs = std::filesystem;

namespace {

// "61.0": one decimal, whatever the locale.
std::string MegabytesText(uintmax_t bytes)
{
    // Rounds to the nearest tenth of 2^20 bytes. Example: 64,000,000 bytes times 10, plus 524,288,
    // shifted right by 20 gives 610, printed as "61.0".
    const uintmax_t tenths = (bytes * 10 + (1u << 19)) >> 20;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

wxXmlNode* Child(const wxXmlNode* parent, const wxString& name)
{
    for (wxXmlNode* c = parent->GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == name)
            return c;
    return nullptr;
}

const wxXmlNode* FirstNamed(const wxXmlNode* node, const wxString& name)
{
    // Pre-order search: the node itself first, then each child's whole subtree in document order.
    if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == name)
        return node;
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        if (const wxXmlNode* hit = FirstNamed(c, name))
            return hit;
    return nullptr;
}

}  // namespace

std::unique_ptr<wxXmlDocument> LoadXmlFile(const fs::path& path)
{
    std::error_code ec;
    if (!fs::exists(path, ec))
        throw SettingsError(Formatted(Tr("%s: no such file"), path.c_str()));
    if (!fs::is_regular_file(path, ec))
        throw SettingsError(Formatted(Tr("%s: not a file"), path.c_str()));
    // The size is checked before reading, so an oversized file is never loaded into memory.
    RefuseOversizedXml(path);
    const auto size = fs::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // Copying an empty stream sets failbit, so a zero-length file is not reported as unreadable
    // here and goes on to the parser.
    if (!(text << in.rdbuf()) && size != 0)
        throw SettingsError(Formatted(Tr("%s: cannot be read"), path.c_str()));
    const std::string bytes = text.str();
    auto document = std::make_unique<wxXmlDocument>();
    if (!LoadXmlBytes(bytes.data(), bytes.size(), *document))
        throw SettingsError(Formatted(Tr("%s: not an XML document"), path.c_str()));
    return document;
}

void RefuseOversizedXml(const fs::path& path)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // A file_size error skips the limit; the caller's own checks and read report such a file.
    if (!ec && size > MAX_XML_BYTES)
        throw SettingsError(Formatted(Tr("%s: %s MB, more than the %s MB limit for an XML document"), path.c_str(),
                                      MegabytesText(size).c_str(), std::to_string(MAX_XML_BYTES >> 20).c_str()));
}

const wxXmlNode* FindFilterUi(const wxXmlNode* root, const wxString& filterId)
{
    if (!root)
        return nullptr;
    // The filter's own FilterSetting/<id>/UI comes first; the fallback is the first UI anywhere in
    // the document, which may belong to another filter.
    if (const wxXmlNode* section = FirstNamed(root, "FilterSetting"))
        if (const wxXmlNode* own = Child(section, filterId))
            if (const wxXmlNode* ui = Child(own, "UI"))
                return ui;
    return FirstNamed(root, "UI");
}

std::unique_ptr<wxXmlNode> BuildSettingsNode(const wxXmlNode* ui, const std::vector<SettingOverride>& overrides)
{
    auto settings = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "Settings");
    // The copy belongs to `settings` once added; without a UI, the overrides start an empty one.
    wxXmlNode* copy = ui ? new wxXmlNode(*ui) : new wxXmlNode(wxXML_ELEMENT_NODE, "UI");
    settings->AddChild(copy);
    for (const SettingOverride& o : overrides) {
        const wxString key = ToWx(o.key);
        // Every element with the key is removed, duplicates included. The new one is appended, so
        // overrides follow the copied keys in the order given.
        while (wxXmlNode* old = Child(copy, key)) {
            copy->RemoveChild(old);
            delete old;
        }
        auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, key);
        element->AddChild(new wxXmlNode(wxXML_TEXT_NODE, "text", ToWx(o.value)));
        copy->AddChild(element);
    }
    return settings;
}

wxString SettingValue(const wxXmlNode& settings, const wxString& key, const wxString& absent)
{
    const wxXmlNode* ui = Child(&settings, "UI");
    wxString value = absent;
    if (!ui)
        return value;
    // The last matching element's last child wins; for example, two X elements holding "1" and "2"
    // give "2". A key with no children keeps `absent`.
    for (const wxXmlNode* e = ui->GetChildren(); e; e = e->GetNext())
        if (e->GetType() == wxXML_ELEMENT_NODE && e->GetName() == key)
            for (const wxXmlNode* c = e->GetChildren(); c; c = c->GetNext())
                value = c->GetContent();
    return value;
}

wxXmlNode* PrepareFilterSettings(wxXmlDocument& folderConfig, const wxString& filterId)
{
    wxXmlNode* root = folderConfig.GetRoot();
    // Only direct children of the root are searched, unlike FindFilterUi, so a nested
    // FilterSetting is not reused here.
    wxXmlNode* section = Child(root, "FilterSetting");
    if (!section) {
        // Where the writer of Folder.cfg puts it: before PreflightSettings.
        section = new wxXmlNode(wxXML_ELEMENT_NODE, "FilterSetting");
        if (wxXmlNode* preflight = Child(root, "PreflightSettings"))
            root->InsertChild(section, preflight);
        else
            root->AddChild(section);
    }
    wxXmlNode* own = Child(section, filterId);
    if (!own) {
        own = new wxXmlNode(wxXML_ELEMENT_NODE, filterId);
        section->AddChild(own);
    }
    // The filter's element is returned with every UI child removed and its other children kept,
    // ready for the caller's new UI.
    while (wxXmlNode* old = Child(own, "UI")) {
        own->RemoveChild(old);
        delete old;
    }
    return own;
}

void OrderSettingsByKey(wxXmlNode& filterSettings)
{
    wxXmlNode* ui = Child(&filterSettings, "UI");
    if (!ui)
        return;
    std::vector<wxXmlNode*> keys;
    // All keys are detached and then re-added in order. stable_sort keeps duplicates in their
    // order, and Cmp orders names case-sensitively by character code.
    while (wxXmlNode* child = ui->GetChildren()) {
        ui->RemoveChild(child);
        keys.push_back(child);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const wxXmlNode* a, const wxXmlNode* b) { return a->GetName().Cmp(b->GetName()) < 0; });
    for (wxXmlNode* key : keys)
        ui->AddChild(key);
}
