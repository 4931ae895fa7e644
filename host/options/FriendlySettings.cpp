/*
 * Turns the friendly options of a run into the setting keys, with the same values, that the
 * settings panel writes for those choices. FriendlySettings builds one list in a fixed order:
 * output and merging, then the paper's keys as given, then orientation, rotation and image
 * position, and last the size mode with its custom size or resolution. Values are checked against
 * the panel's bounds while the list is built, so a bad one throws UsageError and no list is
 * returned. Numbers pass through as the typed text and are parsed only to check them.
 */
#include "host/options/FriendlySettings.h"

#include <charconv>

#include "host/text/Messages.h"

namespace {

const char* Flag(bool on) { return on ? "1" : "0"; }

// Reads the leading number of the text. When none can be read, from_chars leaves value untouched,
// so the result is 0, which the lower bound of both callers refuses.
double Number(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The panel's own ranges (the same bounds it refuses a save with).
void CheckLength(const std::string& text, LengthUnit unit)
{
    // Example: 0.2 in inches is refused for being below 0.25, while 300 in millimetres passes
    // between 5 and 1220.
    const double v = Number(text);
    const bool inch = unit == LengthUnit::Inch;
    if (inch ? (v < 0.25 || v > 48) : (v < 5 || v > 1220))
        throw UsageError(Formatted(Tr("--size: %s%s is out of range (%s)"), text.c_str(), inch ? "in" : "mm",
                                   inch ? "0.25in - 48in" : "5mm - 1220mm"));
}

void AddOutput(std::vector<SettingOverride>& keys, const FriendlyOptions& o)
{
    // All three type flags are written so that exactly one of them is 1.
    if (o.output) {
        keys.push_back({"OUTPUTFILETYPEPDF", Flag(*o.output == OutputType::Pdf)});
        keys.push_back({"OUTPUTFILETYPEPS", Flag(*o.output == OutputType::PostScript)});
        keys.push_back({"OUTPUTFILETYPETIFF", Flag(*o.output == OutputType::Tiff)});
    }
    // As in the panel: choosing PS or TIFF turns merging off, choosing PDF keeps it.
    if (o.merge)
        keys.push_back({"COMBINEALLFILES", "1"});
    else if (o.output && *o.output != OutputType::Pdf)
        keys.push_back({"COMBINEALLFILES", "0"});
}

void AddCustomSize(std::vector<SettingOverride>& keys, const CustomSize& size,
                   std::optional<LengthUnit> serverUnit)
{
    // A unit typed with the size wins over the server's. With neither, a length cannot be
    // interpreted, so the option is refused.
    const std::optional<LengthUnit> unit = size.unit ? size.unit : serverUnit;
    if (!unit)
        throw UsageError(Tr("--size: the server names no unit; write it, for example 210x297mm or 8.5x11in"));
    const char* label = *unit == LengthUnit::Inch ? "inch" : "mm";
    const bool widthGiven = !size.width.empty();
    keys.push_back({"CONTRAINPROPORTION", Flag(size.keepProportions)});
    // A given width turns the width option on and the height option off; the height option is on
    // only when no width is typed. Example: 210x297mm gives ORIGINALWIDTHOPTION 1 and
    // ORIGINALHEIGHTOPTION 0, yet both lengths are still checked and written, each with the label
    // mm.
    keys.push_back({"ORIGINALWIDTHOPTION", Flag(widthGiven)});
    keys.push_back({"ORIGINALHEIGHTOPTION", Flag(!widthGiven)});
    if (widthGiven) {
        CheckLength(size.width, *unit);
        keys.push_back({"ORIGINALWIDTH", size.width});
        keys.push_back({"ORIGINALWIDTHUNIT", label});
    }
    if (!size.height.empty()) {
        CheckLength(size.height, *unit);
        keys.push_back({"ORIGINALHEIGHT", size.height});
        keys.push_back({"ORIGINALHEIGHTUNIT", label});
    }
}

void AddResolution(std::vector<SettingOverride>& keys, const ForcedResolution& r)
{
    const bool perCm = r.unit == ResolutionUnit::PixelsPerCentimetre;
    const double v = Number(r.value);
    // Example: 300 passes in either unit, 0.5 is refused in both, and 5000 passes only per
    // centimetre.
    if (v < 1 || v > (perCm ? 100000 : 4000))
        throw UsageError(Formatted(Tr("--resolution: %s is out of range (%s)"), r.value.c_str(),
                                   perCm ? "1 - 100000ppcm" : "1 - 4000ppi"));
    keys.push_back({"RESOLUTION", r.value});
    keys.push_back({"RESOLUTIONUNIT", perCm ? "pixels/cm" : "pixels/inch"});
}

void AddSizeMode(std::vector<SettingOverride>& keys, const FriendlyOptions& o,
                 std::optional<LengthUnit> serverUnit)
{
    // Without a size option, no size keys at all are written.
    if (!o.sizeMode)
        return;
    const SizeMode mode = *o.sizeMode;
    const bool autoScale = mode == SizeMode::Fit || mode == SizeMode::Shrink;
    // All four mode flags, since the filter takes the first one that is set.
    keys.push_back({"ORIGINALSIZE", Flag(mode == SizeMode::Original)});
    keys.push_back({"CUSTOMSIZE", Flag(mode == SizeMode::Custom)});
    keys.push_back({"FORCERESOLUTION", Flag(mode == SizeMode::Resolution)});
    keys.push_back({"FORCEAUTOSCALE", Flag(autoScale)});
    // Only the chosen mode's detail keys follow its flags. The fit keys are written only for Fit
    // or Shrink, where FITTOPAGE and SHRINKTOFIT tell the two apart.
    if (mode == SizeMode::Custom)
        AddCustomSize(keys, o.size, serverUnit);
    if (mode == SizeMode::Resolution)
        AddResolution(keys, o.resolution);
    if (autoScale) {
        keys.push_back({"FITTOPAGE", Flag(mode == SizeMode::Fit)});
        keys.push_back({"SHRINKTOFIT", Flag(mode == SizeMode::Shrink)});
        keys.push_back({"SCALETOPRINT", Flag(o.printableArea)});
    }
}

}  // namespace

const char* ImagePositionLabel(ImagePlacement placement)
{
    // Center has no return of its own. It, and any value outside the enum, falls through to the
    // final return.
    switch (placement) {
    case ImagePlacement::TopLeft: return "Top Left";
    case ImagePlacement::TopRight: return "Top Right";
    case ImagePlacement::BottomLeft: return "Bottom Left";
    case ImagePlacement::BottomRight: return "Bottom Right";
    case ImagePlacement::Center: break;
    }
    return "Center";
}

std::vector<SettingOverride> FriendlySettings(const FriendlyOptions& o,
                                              const std::vector<SettingOverride>& paperKeys,
                                              std::optional<LengthUnit> serverUnit)
{
    std::vector<SettingOverride> keys;
    AddOutput(keys, o);
    // The paper keys are appended unchanged, after the output keys and before orientation.
    keys.insert(keys.end(), paperKeys.begin(), paperKeys.end());
    // Without --landscape no orientation key is written at all; portrait is never written
    // explicitly.
    if (o.landscape) {
        keys.push_back({"ORIENTATIONPOTRAIT", "0"});
        keys.push_back({"ORIENTATIONLANDSCAPE", "1"});
    }
    // Auto-rotation and position only ever add keys when asked for; nothing here writes them back
    // off.
    if (o.autoRotate)
        keys.push_back({"AUTOROTATE", "1"});
    if (o.position)
        keys.push_back({"IMAGEPOSITION", ImagePositionLabel(*o.position)});
    AddSizeMode(keys, o, serverUnit);
    return keys;
}
