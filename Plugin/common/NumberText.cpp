#include "Plugin/common/NumberText.h"

#include <cmath>
#include <limits>

bool ParseDecimal(const wxString& text, double& value)
{
    double parsed = 0;
    if (!text.ToCDouble(&parsed) || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool ParseWholeNumber(const wxString& text, int32_t& value)
{
    long parsed = 0;
    if (!text.ToLong(&parsed, 10) || parsed < std::numeric_limits<int32_t>::min() ||
        parsed > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

wxString FormatDecimal(double value, int decimals)
{
    return wxString::FromCDouble(value, decimals);
}
