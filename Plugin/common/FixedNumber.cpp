/*
 * Formats a double in fixed notation with the given decimals and "." whatever the process locale.
 */
#include "Plugin/common/FixedNumber.h"

#include <iomanip>
#include <locale>
#include <sstream>

wxString FormatFixed(double value, int decimals)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(decimals) << value;
    return wxString::FromAscii(text.str().c_str());
}
