/*
 * Writes a custom page size into the settings map as point values, together with the imageable
 * area and a page size command built from whole points.
 */
#include "ui/CustomPageSize.h"

#include <cmath>
#include <limits>

#include "ui/SettingsValues.h"

namespace {
// Truncated toward zero; a size beyond the integer range is clamped rather than left undefined.
long long WholePoints(double value)
{
    // NaN or an infinite size gives 0. For example, 612.9 gives 612, -3.7 gives -3, and 1e12 is
    // clamped to 2147483647.
    if (!std::isfinite(value))
        return 0;
    const double limit = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<long long>(std::trunc(std::fmax(-limit, std::fmin(limit, value))));
}
}

wxString CustomPageSizeCommand(double width, double height, const wxString& serverCommand)
{
    return wxString::Format("\n%lld %lld 0 0 1", WholePoints(width), WholePoints(height)) +
           serverCommand;
}

void ApplyCustomPageSize(double width, double height, Unit_t unit,
                         const CustomPageSizeLimits& limits, SettingsMap& settings)
{
    settings["FORCEPAGESIZEX"] = FormatPoints(width);
    settings["FORCEPAGESIZEY"] = FormatPoints(height);
    // The lower-left corner is the left and bottom margins written as integers; the upper-right
    // subtracts the right and top margins, so a 612-point width with a 12-point right margin gives
    // 600.
    settings["IMAGEEABLESIZELLX"] = wxString::Format("%d", limits.LeftHWMargin);
    settings["IMAGEEABLESIZELLY"] = wxString::Format("%d", limits.BottomHWMargin);
    settings["IMAGEEABLESIZEURX"] = FormatPoints(width - limits.RightHWMargin);
    settings["IMAGEEABLESIZEURY"] = FormatPoints(height - limits.TopHWMargin);
    settings["CUSTOMPAGEWIDTH"] = FormatPoints(width);
    settings["CUSTOMPAGEHEIGHT"] = FormatPoints(height);
    settings["CUSTOMPAGETUNIT"] = wxString::Format("%d", static_cast<int>(unit));
    settings["CUSTOMPAGESIZE"] = FlagText(true);
    settings["PAGESIZE_COMMAND"] = CustomPageSizeCommand(width, height, limits.command);
}
