#include "ui/Units.h"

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

bool IsTranslationOf(const wxString& label, const char* english)
{
    return FBTranslations::GetInstance().GetTranslations(english).Index(label, true) != wxNOT_FOUND;
}

}  // namespace

bool ConvertLength(double& value, Unit_t from, Unit_t to)
{
    if (from == to)
        return true;
    if (!IsKnownUnit(from) || !IsKnownUnit(to))
        return false;
    // Through inches, dividing first, so that the results match the stored values digit for digit.
    if (from == UNIT_MM)
        value /= MM_PER_INCH;
    else if (from == UNIT_POINT)
        value /= POINTS_PER_INCH;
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
    ParseDecimal(FormatDecimal(value, 2), rounded);
    return rounded;
}

Unit_t UnitOfLabel(const wxString& label)
{
    if (IsTranslationOf(label, "inch"))
        return UNIT_INCH;
    return IsTranslationOf(label, "mm") ? UNIT_MM : UNIT_POINT;
}

int32_t ResolutionUnitOfLabel(const wxString& label)
{
    if (!IsTranslationOf(label, "pixels/inch") && IsTranslationOf(label, "pixels/cm"))
        return RESOLUTION_PPCM;
    return RESOLUTION_PPI;
}

namespace {
const struct {
    const char* english;
    int32_t code;
} imagePositions[] = {{"Top Left", 1}, {"Top Right", 2}, {"Center", 4}, {"Bottom Right", 3}, {"Bottom Left", 0}};
}

int32_t ImagePositionCode(const wxString& label)
{
    for (const auto& position : imagePositions) {
        if (IsTranslationOf(label, position.english))
            return position.code;
    }
    return 4;
}

wxString ImagePositionLabelShown(const wxString& stored)
{
    for (const auto& position : imagePositions) {
        if (IsTranslationOf(stored, position.english))
            return wxGetTranslation(position.english);
    }
    return stored;
}
