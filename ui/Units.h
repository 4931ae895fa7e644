// Length and resolution units, their conversions and the fixed number formats.
#pragma once

#include <cstdint>
#include <wx/string.h>

enum Unit_t : int32_t { UNIT_INCH = 0, UNIT_MM = 1, UNIT_POINT = 2 };

enum ResolutionUnit : int32_t { RESOLUTION_PPI = 0, RESOLUTION_PPCM = 1 };

constexpr double MM_PER_INCH = 25.4;
constexpr double POINTS_PER_INCH = 72.0;
constexpr double CM_PER_INCH = 2.54;

// Converts `value` in place; equal units leave it bit for bit unchanged.
bool ConvertLength(double& value, Unit_t from, Unit_t to);
bool ConvertResolution(double& value, int32_t from, int32_t to);
// "8.50in", "215.90mm", "612.00pt".
wxString FormatLength(double value, Unit_t unit);
double RoundToHundredths(double value);
// The unit of a label as shown, in any language the translation service knows: inch, else mm,
// else point.
Unit_t UnitOfLabel(const wxString& label);
// Pixels per centimetre only for a translation of "pixels/cm" that is not one of "pixels/inch".
int32_t ResolutionUnitOfLabel(const wxString& label);
// The code of an image position label in any language the translation service knows; 4 (centre)
// when none matches.
int32_t ImagePositionCode(const wxString& label);
// A stored image position in the user's language: saved under another language it still names
// its position; a label of no position stays as it is.
wxString ImagePositionLabelShown(const wxString& stored);
