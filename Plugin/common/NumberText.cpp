#include "Plugin/common/NumberText.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace {

// A value written one per line ("\n  595\n") or with a trailing blank is still the number.
wxString Trimmed(wxString text)
{
    return text.Trim(true).Trim(false);
}

}  // namespace

bool ParseDecimal(const wxString& text, double& value)
{
    double parsed = 0;
    if (!Trimmed(text).ToCDouble(&parsed) || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool ParseWholeNumber(const wxString& text, int32_t& value)
{
    long parsed = 0;
    if (!Trimmed(text).ToLong(&parsed, 10) || parsed < std::numeric_limits<int32_t>::min() ||
        parsed > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

// The toolkit's own C-locale formatting follows the process locale in this version, so the
// stream is given the classic locale explicitly.
wxString FormatDecimal(double value, int decimals)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.setf(std::ios::fixed, std::ios::floatfield);
    text.precision(decimals);
    text << value;
    return wxString::FromAscii(text.str().c_str());
}
