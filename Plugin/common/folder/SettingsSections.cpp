/*
 * Reads the settings sections by attribute position and writes them with fixed attribute names.
 * Job and impose settings are kept in maps ordered by Utf16Less, and preflight settings in a list.
 * The file readers parse the file once and pass its root to the matching FromRoot reader. That
 * reader finds its section with FindElement, fills a fresh container, and moves it over the
 * caller's only when the section exists. Each writer builds its section from new nodes and appends
 * it to the given parent, which takes ownership.
 */
#include "Plugin/common/folder/SettingsSections.h"

#include "Plugin/common/core/xml/FindElement.h"
#include "Plugin/common/core/xml/ParsedXml.h"

namespace {

// The UTF-16 order differs from the code point order only where a character beyond U+FFFF (a
// surrogate pair, D800..DBFF first) meets one of U+E000..U+FFFF.
wxUniChar::value_type Utf16Rank(wxUniChar::value_type c)
{
    // Example: U+E000 ranks 0x11E000 while U+1F600 stays 0x1F600, so the latter sorts first, just
    // as its leading surrogate D83D sorts before E000 in UTF-16.
    return c >= 0xE000 && c <= 0xFFFF ? c + 0x110000 : c;
}

// The values of an element's first attributes, in document order, whatever they are called.
std::vector<wxString> LeadingAttributeValues(const wxXmlNode* element, size_t count)
{
    std::vector<wxString> values;
    // Stops once `count` values are taken; further attributes are ignored.
    for (const wxXmlAttribute* a = element->GetAttributes(); a && values.size() < count; a = a->GetNext())
        values.push_back(a->GetValue());
    return values;
}

wxString ValueAt(const std::vector<wxString>& values, size_t index)
{
    return index < values.size() ? values[index] : wxString();
}

wxXmlNode* NewElement(const char* name)
{
    return new wxXmlNode(wxXML_ELEMENT_NODE, name);
}

template <typename Reader>
void ReadFromFile(const wxString& path, Reader read)
{
    if (const auto document = ParsedXmlFile(path))
        read(document->GetRoot());
}

}  // namespace

// The first differing character decides by rank, so "Key" sorts before "key" because 'K' (0x4B) is
// below 'k' (0x6B).
bool Utf16Less::operator()(const wxString& a, const wxString& b) const
{
    auto x = a.begin(), y = b.begin();
    for (; x != a.end() && y != b.end(); ++x, ++y) {
        const auto p = Utf16Rank((*x).GetValue()), q = Utf16Rank((*y).GetValue());
        if (p != q)
            return p < q;
    }
    // When one string runs out first it is a prefix of the other: "ab" is less than "abc", and
    // equal strings are less in neither order.
    return x == a.end() && y != b.end();
}

void ReadJobSettingsFromRoot(const wxXmlNode* root, JobSettingMap& settings)
{
    ReadJobSettingsSection(FindElement(root, "JobSetting", true), settings);
}

void ReadJobSettingsSection(const wxXmlNode* section, JobSettingMap& settings)
{
    if (!section)
        return;
    JobSettingMap read;
    for (const wxXmlNode* child = section->GetChildren(); child; child = child->GetNext()) {
        // Keys that differ only in case become separate entries, since Utf16Less compares case by
        // case.
        const auto values = LeadingAttributeValues(child, 4);
        if (values.size() >= 2)
            read.emplace(values[0], JobSettingValue{values[1], ValueAt(values, 2), ValueAt(values, 3)});
    }
    // When the section exists, even with no entries, all of the caller's earlier entries are
    // replaced.
    settings = std::move(read);
}

void ReadImposeSettingsFromRoot(const wxXmlNode* root, ImposeSettingMap& settings)
{
    const wxXmlNode* section = FindElement(root, "ImposeSetting", true);
    if (!section)
        return;
    ImposeSettingMap read;
    for (const wxXmlNode* child = section->GetChildren(); child; child = child->GetNext()) {
        const auto values = LeadingAttributeValues(child, 3);
        if (values.size() >= 2)
            read.emplace(values[0], ImposeSettingValue{values[1], ValueAt(values, 2)});
    }
    settings = std::move(read);
}

void ReadPreflightSettingsFromRoot(const wxXmlNode* root, PreflightList& settings)
{
    const wxXmlNode* section = FindElement(root, "PreflightSettings", true);
    if (!section)
        return;
    PreflightList read;
    for (const wxXmlNode* child = section->GetChildren(); child; child = child->GetNext()) {
        const auto values = LeadingAttributeValues(child, 2);
        // Only a key is needed here; a missing value becomes an empty string.
        if (!values.empty())
            read.push_back({values[0], ValueAt(values, 1)});
    }
    settings = std::move(read);
}

void ReadFilterSettingFromRoot(const wxXmlNode* root, wxXmlNode& filterSetting)
{
    // Copy assignment overwrites the whole node, name included, so a found section makes
    // filterSetting count as present for WriteFilterSetting.
    if (const wxXmlNode* section = FindElement(root, "FilterSetting", true))
        filterSetting = *section;
}

void ReadJobSettings(const wxString& path, JobSettingMap& settings)
{
    ReadFromFile(path, [&](const wxXmlNode* root) { ReadJobSettingsFromRoot(root, settings); });
}

void ReadImposeSettings(const wxString& path, ImposeSettingMap& settings)
{
    ReadFromFile(path, [&](const wxXmlNode* root) { ReadImposeSettingsFromRoot(root, settings); });
}

void ReadPreflightSettings(const wxString& path, PreflightList& settings)
{
    ReadFromFile(path, [&](const wxXmlNode* root) { ReadPreflightSettingsFromRoot(root, settings); });
}

void ReadFilterSetting(const wxString& path, wxXmlNode& filterSetting)
{
    ReadFromFile(path, [&](const wxXmlNode* root) { ReadFilterSettingFromRoot(root, filterSetting); });
}

wxXmlNode* NewJobSettingElement(const JobSettingMap& settings)
{
    wxXmlNode* section = NewElement("JobSetting");
    // Entries come out in Utf16Less key order, not in the order they were read.
    for (const auto& [key, value] : settings) {
        wxXmlNode* entry = NewElement("KEYVALUE");
        entry->AddAttribute("Key", key);
        // The attribute order matches the positions ReadJobSettingsSection reads, so a written
        // section reads back the same.
        entry->AddAttribute("Value", value.Value);
        entry->AddAttribute("KeyDisplayValue", value.KeyDisplayValue);
        entry->AddAttribute("LocDisplayValue", value.LocDisplayValue);
        section->AddChild(entry);
    }
    return section;
}

void WriteJobSettings(wxXmlNode* parent, const JobSettingMap& settings)
{
    parent->AddChild(NewJobSettingElement(settings));
}

void WriteImposeSettings(wxXmlNode* parent, const ImposeSettingMap& settings)
{
    wxXmlNode* section = NewElement("ImposeSetting");
    for (const auto& [key, value] : settings) {
        wxXmlNode* entry = NewElement("KEYVALUE");
        entry->AddAttribute("Key", key);
        entry->AddAttribute("Value", value.Value);
        entry->AddAttribute("KeyDisplayValue", value.KeyDisplayValue);
        section->AddChild(entry);
    }
    parent->AddChild(section);
}

void WritePreflightSettings(wxXmlNode* parent, const PreflightList& settings)
{
    wxXmlNode* section = NewElement("PreflightSettings");
    for (const PreflightEntry& entry : settings) {
        wxXmlNode* element = NewElement("Preflight");
        element->AddAttribute("Key", entry.Key);
        element->AddAttribute("Value", entry.Value);
        section->AddChild(element);
    }
    parent->AddChild(section);
}

void WriteFilterSetting(wxXmlNode* parent, const wxXmlNode& filterSetting)
{
    // The name must match exactly, case included; the copy carries the whole subtree, and the
    // parent owns it.
    if (filterSetting.GetName() == "FilterSetting")
        parent->AddChild(new wxXmlNode(filterSetting));
}
