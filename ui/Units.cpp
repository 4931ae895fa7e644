/*
 * Converts lengths and resolutions between units, formats them, and maps stored labels in any
 * known language back to units and image position codes. MatchLabel returns the index in the
 * English list it is given, so each caller's switch or table must keep that same order.
 */
#include "ui/Units.h"

#include <initializer_list>
#include <wx/translation.h>

#include "Plugin/common/NumberText.h"
#include "platform/services/FBTranslations.h"

namespace {

bool IsKnownUnit(Unit_t unit)
{
    return unit == UNIT_INCH || unit == UNIT_MM || unit == UNIT_POINT;
}

const char* UnitSuffix(Unit_t unit)
{
    switch (unit) {
    case UNIT_INCH:
        return "in";
    case UNIT_MM:
        return "mm";
    default:
        return "pt";
    }
}

// Which of `english` the label is, in any language the translation service knows; -1 for none.
// English and the user's language are tried first: they are what settings hold nearly always,
// and only a label stored under another language needs every catalogue read.
int MatchLabel(const wxString& label, std::initializer_list<const char*> english)
{
    if (label.empty())  // not stored at all
        return -1;
    int index = 0;
    for (const char* text : english) {
        if (label == text || label == wxGetTranslation(text))
            return index;
        ++index;
    }
    index = 0;
    for (const char* text : english) {
        // This pass asks the translation service for every catalogue's text of each label and
        // matches case-sensitively.
        if (FBTranslations::GetInstance().GetTranslations(text).Index(label, true) != wxNOT_FOUND)
            return index;
        ++index;
    }
    return -1;
}

}  // namespace

bool ConvertLength(double& value, Unit_t from, Unit_t to)
{
    if (from == to)
        return true;
    // Unknown units return false and leave the value untouched.
    if (!IsKnownUnit(from) || !IsKnownUnit(to))
        return false;
    // Through inches, dividing first, so that the results match the stored values digit for digit.
    if (from == UNIT_MM)
        value /= MM_PER_INCH;
    else if (from == UNIT_POINT)
        value /= POINTS_PER_INCH;
    // Example: 612 pt becomes 612 / 72 = 8.5 in, then 8.5 × 25.4 = 215.9 mm.
    if (to == UNIT_MM)
        value *= MM_PER_INCH;
    else if (to == UNIT_POINT)
        value *= POINTS_PER_INCH;
    return true;
}

bool ConvertResolution(double& value, int32_t from, int32_t to)
{
    if (from != RESOLUTION_PPI && from != RESOLUTION_PPCM)
        return false;
    // An unknown target unit, or equal units, leaves the value unchanged but still reports
    // success. Example: 300 pixels/inch / 2.54 gives about 118.11 pixels/cm.
    if (from == RESOLUTION_PPI && to == RESOLUTION_PPCM)
        value /= CM_PER_INCH;
    else if (from == RESOLUTION_PPCM && to == RESOLUTION_PPI)
        value *= CM_PER_INCH;
    return true;
}

wxString FormatLength(double value, Unit_t unit)
{
    return wxString::Format("%.02f%s", value, UnitSuffix(unit));
}

double RoundToHundredths(double value)
{
    double rounded = value;
    // Rounds by formatting with two decimals and parsing that text back, so the result is the
    // number that text stands for.
    ParseDecimal(FormatDecimal(value, 2), rounded);
    return rounded;
}

Unit_t UnitOfLabel(const wxString& label)
{
    switch (MatchLabel(label, {"inch", "mm"})) {
    case 0:
        return UNIT_INCH;
    case 1:
        return UNIT_MM;
    default:
        // Anything unmatched, an empty label included, counts as points.
        return UNIT_POINT;
    }
}

int32_t ResolutionUnitOfLabel(const wxString& label)
{
    return MatchLabel(label, {"pixels/inch", "pixels/cm"}) == 1 ? RESOLUTION_PPCM : RESOLUTION_PPI;
}

namespace {
const struct {
    const char* english;
    // Rows are matched by index, so their order is the label order MatchLabel reports; the codes
    // do not follow that order.
    int32_t code;
} imagePositions[] = {{"Top Left", 1}, {"Top Right", 2}, {"Center", 4}, {"Bottom Right", 3}, {"Bottom Left", 0}};

int ImagePositionIndex(const wxString& label)
{
    return MatchLabel(label, {imagePositions[0].english, imagePositions[1].english, imagePositions[2].english,
                              imagePositions[3].english, imagePositions[4].english});
}
}  // namespace

int32_t ImagePositionCode(const wxString& label)
{
    const int index = ImagePositionIndex(label);
    // An unmatched or empty label falls back to the code of "Center".
    return index < 0 ? 4 : imagePositions[index].code;
}

wxString ImagePositionLabelShown(const wxString& stored)
{
    const int index = ImagePositionIndex(stored);
    // An unmatched label, an empty one included, comes back unchanged.
    return index < 0 ? stored : wxGetTranslation(imagePositions[index].english);
}
