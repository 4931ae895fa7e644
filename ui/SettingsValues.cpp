#include "ui/SettingsValues.h"

#include <cmath>

#include "Plugin/common/FixedNumber.h"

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
    return FormatFixed(value, 6);
}

bool ParseStoredNumber(const wxString& text, double& value)
{
    // ToCDouble stores the leading number even when text follows it, and nothing when there is
    // none; the locale of the process never plays a part.
    double parsed = NAN;
    text.ToCDouble(&parsed);
    if (!std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

double ParseDecimal(const wxString& text, const wxString& separator)
{
    wxString copy = text;
    if (!separator.empty() && separator != ".")
        copy.Replace(separator, ".");
    double value = 0;
    ParseStoredNumber(copy, value);
    return value;
}

wxString FormatDecimal(double value, int decimals, const wxString& separator)
{
    wxString text = FormatFixed(value, decimals);
    if (!separator.empty() && separator != ".")
        text.Replace(".", separator);
    return text;
}
