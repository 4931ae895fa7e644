/*
 * Converts between settings-map strings and typed values, keeping the stored form independent of
 * the user's decimal separator.
 */
#include "ui/SettingsValues.h"

#include <cmath>

#include "Plugin/common/NumberText.h"

bool ReadFlag(SettingsMap& settings, const wxString& key, bool defaultValue)
{
    const wxString& value = settings[key];
    return value.empty() ? defaultValue : value == "1";
}

wxString FlagText(bool value)
{
    return value ? "1" : "0";
}

wxString FormatPoints(double value)
{
    return FormatDecimal(value, 6);
}

double ParseTypedNumber(const wxString& text, const wxString& separator)
{
    wxString copy = text;
    // Swapping the user's separator for "." lets the C-locale parse read it: with ",", "3,5"
    // becomes "3.5" and gives 3.5.
    if (!separator.empty() && separator != ".")
        copy.Replace(separator, ".");
    // ToCDouble keeps the leading number even when text follows it, and stores nothing when
    // there is none.
    double value = 0;
    copy.ToCDouble(&value);
    // Infinite or NaN input such as "inf" yields 0 instead.
    return std::isfinite(value) ? value : 0;
}

wxString FormatTypedNumber(double value, int decimals, const wxString& separator)
{
    wxString text = FormatDecimal(value, decimals);
    if (!separator.empty() && separator != ".")
        text.Replace(".", separator);
    return text;
}
