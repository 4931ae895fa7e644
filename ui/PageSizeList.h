// The page size box's model: the server's papers listed by display name, stored by paper name,
// and custom sizes listed by their dimensions.
#pragma once

#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

#include "Plugin/common/CapabilityDocument.h"
#include "Plugin/common/SettingsMap.h"
#include "ui/Units.h"

// The size box's entries: the papers' display names, then the choices that take the page from
// each image, in the user's language.
wxArrayString PageSizeBoxNames(const std::vector<SheetInfoEntry>& records);
// The selection after loading the stored size name: the display name of the first record whose
// paper name is `stored`, else the label of the image page choice stored so, else `stored` itself; with nothing stored the first name, or `current`
// when there are no names either.
wxString SelectStoredPageSize(const wxArrayString& names, const std::vector<SheetInfoEntry>& records,
                              const wxString& stored, const wxString& current);
// The name to store for a selection: the paper name of the first record listed under it, else
// the stored name of an image page choice, else the selection itself (a custom size entry or a placeholder).
wxString StoredPageSizeName(const std::vector<SheetInfoEntry>& records, const wxString& selected);
// Writes the page keys of every record listed under the selection, so the last one stands.
// False when no record is listed under it.
bool ApplySelectedPaper(const std::vector<SheetInfoEntry>& records, const wxString& selected,
                        SettingsMap& settings);
// "8.50in x 11.00in": a custom size as the box lists it, width and height given in `unit`.
wxString CustomSizeEntry(double width, double height, Unit_t unit);
