/*
 * Reads the server capability document (XML text) to answer feature questions and to fill paper
 * and custom page size records. Every reader asks ParsedXmlText for the document, so a run of
 * readers on one text shares one parse on the calling thread. Elements are found by name anywhere
 * below the root, in document order. The sheet and limit parsers walk the direct children of their
 * section and hand each name and value pair to a field dispatcher; names they don't know are
 * ignored.
 */
#include "Plugin/common/CapabilityDocument.h"

#include <wx/xml/xml.h>

#include "Plugin/common/NumberText.h"
#include "Plugin/common/core/xml/FindElement.h"
#include "Plugin/common/core/xml/ParsedXml.h"

namespace {

// The value of the first element named `name` below the root; false when the document is not
// XML, the element is missing or it has no child node.
bool FindValue(const wxString& capabilities, const wxString& name, wxString& value)
{
    const auto document = ParsedXmlText(capabilities);
    if (!document)
        return false;
    return GetElementValue(FindElement(document->GetRoot(), name, true), value);
}

// Shared by the readers that answer true for any document with a root.
bool ReadTextElement(const wxString& capabilities, const wxString& name, wxString& out)
{
    // Once the text parses, the answer is true whether or not the element exists; `out` changes
    // only when the element is found and has a child node.
    const auto document = ParsedXmlText(capabilities);
    if (!document)
        return false;
    wxString value;
    if (GetElementValue(FindElement(document->GetRoot(), name, true), value))
        out = value;
    return true;
}

// Numeric fields keep their earlier value when the text is not a finite decimal, so a bad "Width"
// inherits the previous group's width.
void ReadSheetField(const wxString& name, const wxString& value, SheetInfoEntry& entry)
{
    if (name == "PaperName")
        entry.PaperName = value;
    else if (name == "PaperAlias")
        entry.PaperAlias = value;
    else if (name == "PaperDisplayName")
        entry.PaperDisplayName = value;
    else if (name == "Left")
        ParseDecimal(value, entry.Left);
    else if (name == "Top")
        ParseDecimal(value, entry.Top);
    else if (name == "Right")
        ParseDecimal(value, entry.Right);
    else if (name == "Bottom")
        ParseDecimal(value, entry.Bottom);
    else if (name == "Width")
        ParseDecimal(value, entry.Width);
    else if (name == "Height")
        ParseDecimal(value, entry.Height);
}

void ReadLimitField(const wxString& name, const wxString& value, CustomPageSizeLimits& limits)
{
    if (name == "MinMediaWidth")
        ParseDecimal(value, limits.MinMediaWidth);
    else if (name == "MaxMediaWidth")
        ParseDecimal(value, limits.MaxMediaWidth);
    else if (name == "MinMediaHeight")
        ParseDecimal(value, limits.MinMediaHeight);
    else if (name == "MaxMediaHeight")
        ParseDecimal(value, limits.MaxMediaHeight);
    else if (name == "LeftHWMargin")
        ParseWholeNumber(value, limits.LeftHWMargin);
    else if (name == "RightHWMargin")
        ParseWholeNumber(value, limits.RightHWMargin);
    else if (name == "TopHWMargin")
        ParseWholeNumber(value, limits.TopHWMargin);
    else if (name == "BottomHWMargin")
        ParseWholeNumber(value, limits.BottomHWMargin);
    else if (name == "command")
        limits.command = value;
    else if (name == "SubstrateHeightToLength") {
        // Only a nonzero whole number gives true. "0", "1.0" and "yes" give false and overwrite
        // the earlier value, unlike the other fields here.
        int32_t number = 0;
        limits.SubstrateHeightToLength = ParseWholeNumber(value, number) && number != 0;
    }
}

}  // namespace

int HasFetchbinsFeature(const wxString& capabilities)
{
    wxString value;
    if (!FindValue(capabilities, "GA2_FETCHBINS", value))
        return 0;
    // The comparison is case-sensitive, so "Yes" or "TRUE" gives 0, while IsCapabilitySet accepts
    // both.
    return value == "yes" || value == "1" || value == "true" ? 1 : 0;
}

bool IsCapabilitySet(const wxString& capabilities, const wxString& name)
{
    wxString value;
    if (!FindValue(capabilities, name, value))
        return false;
    // Lowercasing first lets "ON" and "True" match; "2" also counts as set.
    value.MakeLower();
    return value == "yes" || value == "1" || value == "2" || value == "true" || value == "on";
}

bool ParseSheetInfo(const wxString& capabilities, std::vector<SheetInfoEntry>& entries)
{
    const auto document = ParsedXmlText(capabilities);
    if (!document)
        return false;
    const wxXmlNode* sheetInfo = FindElement(document->GetRoot(), "SheetInfo", true);
    if (!sheetInfo)
        return false;

    // One working entry for the whole walk: a group that lacks a field inherits it.
    SheetInfoEntry entry;
    for (const wxXmlNode* child = sheetInfo->GetChildren(); child; child = child->GetNext()) {
        wxString value;
        // An element with no child node, such as <Top/>, is skipped, so an empty PSCommand closes
        // no entry.
        if (child->GetType() != wxXML_ELEMENT_NODE || !GetElementValue(child, value))
            continue;
        // Each PSCommand closes a group. Take PaperName A4, Width 595, PSCommand a, PaperName A3,
        // PSCommand b: this gives two entries, and the second is A3 with Width still 595. Fields
        // after the last PSCommand make no entry.
        if (child->GetName() == "PSCommand") {
            entry.PSCommand = value;
            // Entries are appended to what the vector already holds; it is not cleared first.
            entries.push_back(entry);
        } else {
            ReadSheetField(child->GetName(), value, entry);
        }
    }
    // True even when the section held no PSCommand and nothing was added.
    return true;
}

bool ParseCustomPageSizeInfo(const wxString& capabilities, CustomPageSizeLimits& limits)
{
    const auto document = ParsedXmlText(capabilities);
    if (!document)
        return false;
    const wxXmlNode* info = FindElement(document->GetRoot(), "CustomPageSizeInfo", true);
    if (!info)
        return false;
    // `limits` is not reset, so fields missing from the section keep the caller's values.
    for (const wxXmlNode* child = info->GetChildren(); child; child = child->GetNext()) {
        wxString value;
        if (child->GetType() == wxXML_ELEMENT_NODE && GetElementValue(child, value))
            ReadLimitField(child->GetName(), value, limits);
    }
    return true;
}

bool GetUnits(const wxString& capabilities, wxString& units)
{
    return ReadTextElement(capabilities, "Units", units);
}

bool GetOSUnit(const wxString& capabilities, wxString& unit)
{
    return ReadTextElement(capabilities, "OSUnit", unit);
}
