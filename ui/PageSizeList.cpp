/*
 * Translates between the page size box's display names and the names stored in settings. Papers
 * map display name to paper name through their records. Image page choices map a translated label
 * to a stored name. Any other text passes through unchanged.
 */
#include "ui/PageSizeList.h"

#include <wx/translation.h>

#include "Plugin/common/PageChoice.h"
#include "Plugin/common/PaperMapping.h"

wxArrayString PageSizeBoxNames(const std::vector<SheetInfoEntry>& records)
{
    wxArrayString names;
    for (const SheetInfoEntry& record : records)
        names.Add(record.PaperDisplayName);
    for (const ImagePageChoice& choice : ImagePageChoices())
        names.Add(wxGetTranslation(choice.translationKey));
    return names;
}

// Papers are searched before image page choices, so a paper whose name equals a choice's stored
// name wins.
wxString SelectStoredPageSize(const wxArrayString& names, const std::vector<SheetInfoEntry>& records,
                              const wxString& stored, const wxString& current)
{
    if (stored.empty())
        return names.empty() ? current : names[0];
    for (const SheetInfoEntry& record : records) {
        if (record.PaperName == stored)
            return record.PaperDisplayName;
    }
    for (const ImagePageChoice& choice : ImagePageChoices()) {
        if (stored == choice.storedName)
            return wxGetTranslation(choice.translationKey);
    }
    return stored;
}

// Papers are checked before image page choices, in the same order as SelectStoredPageSize, so a
// name round-trips while display names are unique.
wxString StoredPageSizeName(const std::vector<SheetInfoEntry>& records, const wxString& selected)
{
    for (const SheetInfoEntry& record : records) {
        if (record.PaperDisplayName == selected)
            return record.PaperName;
    }
    for (const ImagePageChoice& choice : ImagePageChoices()) {
        // Compares against the translated label, so the match uses the same language the box was
        // filled in.
        if (selected == wxGetTranslation(choice.translationKey))
            return choice.storedName;
    }
    return selected;
}

bool ApplySelectedPaper(const std::vector<SheetInfoEntry>& records, const wxString& selected,
                        SettingsMap& settings)
{
    bool found = false;
    for (const SheetInfoEntry& record : records) {
        if (record.PaperDisplayName == selected) {
            ApplyPaperToSettings(record, settings);
            found = true;
        }
    }
    return found;
}

wxString CustomSizeEntry(double width, double height, Unit_t unit)
{
    return FormatLength(width, unit) + " x " + FormatLength(height, unit);
}
