/*
 * Checks each --set against a table of the keys the filter knows; the table names the kind of
 * value each key takes. Flags, units and positions must match one of a fixed set of strings
 * exactly. Points, lengths and resolutions must read as a plain decimal within a range, and a
 * length or resolution takes its range from the unit key set in the same command line. The first
 * bad entry, in command-line order, throws UsageError naming the key, its value and what would be
 * valid. PageOptionsGiven separately lists the page options that TIFF output ignores.
 */
#include "host/options/SettingChecks.h"

#include <charconv>
#include <map>

#include "Plugin/common/ImageSizeRanges.h"
#include "host/text/Messages.h"

namespace {

enum class Kind { Flag, Text, Points, Length, LengthUnit, Resolution, ResolutionUnit, Position, PageUnit };

const std::map<std::string, Kind>& KnownKeys()
{
    // A std::map keeps the keys sorted, so the list of known keys in an unknown-key error comes
    // out in alphabetical order. The table is built once, on first use.
    static const std::map<std::string, Kind> keys = {
        {"AUTOROTATE", Kind::Flag},         {"COMBINEALLFILES", Kind::Flag},
        {"CONTRAINPROPORTION", Kind::Flag}, {"CUSTOMPAGEHEIGHT", Kind::Points},
        {"CUSTOMPAGESIZE", Kind::Flag},     {"CUSTOMPAGETUNIT", Kind::PageUnit},
        {"CUSTOMPAGEWIDTH", Kind::Points},  {"CUSTOMSIZE", Kind::Flag},
        {"DEFAULTPAGESIZE", Kind::Text},    {"FITTOPAGE", Kind::Flag},
        {"FORCEAUTOSCALE", Kind::Flag},     {"FORCEPAGESIZEX", Kind::Points},
        {"FORCEPAGESIZEY", Kind::Points},   {"FORCERESOLUTION", Kind::Flag},
        {"IMAGEEABLESIZELLX", Kind::Points}, {"IMAGEEABLESIZELLY", Kind::Points},
        {"IMAGEEABLESIZEURX", Kind::Points}, {"IMAGEEABLESIZEURY", Kind::Points},
        {"IMAGEPOSITION", Kind::Position},  {"ORIENTATIONLANDSCAPE", Kind::Flag},
        {"ORIENTATIONPOTRAIT", Kind::Flag}, {"ORIGINALHEIGHT", Kind::Length},
        {"ORIGINALHEIGHTOPTION", Kind::Flag}, {"ORIGINALHEIGHTUNIT", Kind::LengthUnit},
        {"ORIGINALSIZE", Kind::Flag},       {"ORIGINALWIDTH", Kind::Length},
        {"ORIGINALWIDTHOPTION", Kind::Flag}, {"ORIGINALWIDTHUNIT", Kind::LengthUnit},
        {"OUTPUTFILETYPEPDF", Kind::Flag},  {"OUTPUTFILETYPEPS", Kind::Flag},
        {"OUTPUTFILETYPETIFF", Kind::Flag}, {"PAGESIZE_COMMAND", Kind::Text},
        {"RESOLUTION", Kind::Resolution},   {"RESOLUTIONUNIT", Kind::ResolutionUnit},
        {"SCALETOPRINT", Kind::Flag},       {"SHRINKTOFIT", Kind::Flag},
    };
    return keys;
}

[[noreturn]] void Refuse(const SettingOverride& s, const std::string& valid)
{
    throw UsageError("--set " + s.key + "=" + s.value + ": " + valid);
}

bool ReadNumber(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    // Only fixed notation with the whole text consumed counts. For example, 12.5 reads, while 1e3,
    // 12px, +5 and the empty text are refused.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// The value of `key` set in the same command line, the last one winning.
std::string SetValue(const std::vector<SettingOverride>& sets, const std::string& key)
{
    // Every entry is scanned, so a unit given after its length still decides the length's range.
    // The result is empty when the key is not set.
    std::string value;
    for (const SettingOverride& s : sets)
        if (s.key == key)
            value = s.value;
    return value;
}

void CheckOneOf(const SettingOverride& s, const std::vector<std::string>& choices)
{
    std::string valid;
    // The match is exact and case-sensitive. When nothing matches, the loop has gone through every
    // choice, so the refusal lists them all.
    for (const std::string& choice : choices) {
        if (s.value == choice)
            return;
        // Values are quoted as the language quotes them.
        valid += (valid.empty() ? "" : ", ") + Formatted(Tr("'%s'"), choice.c_str());
    }
    Refuse(s, Formatted(Tr("valid values are %s"), valid.c_str()));
}

// `refusal` says what the value must be.
void CheckRange(const SettingOverride& s, ValueRange range, const std::string& refusal)
{
    double v = 0;
    if (!ReadNumber(s.value, v) || !range.Holds(v))
        Refuse(s, refusal);
}

void CheckValue(const SettingOverride& s, Kind kind, const std::vector<SettingOverride>& sets)
{
    switch (kind) {
    case Kind::Text: return;
    case Kind::Flag: return CheckOneOf(s, {"0", "1"});
    case Kind::Position: return CheckOneOf(s, {"Center", "Top Left", "Top Right", "Bottom Left", "Bottom Right"});
    case Kind::LengthUnit: return CheckOneOf(s, {"inch", "mm"});
    case Kind::ResolutionUnit: return CheckOneOf(s, {"pixels/inch", "pixels/cm"});
    case Kind::PageUnit: return CheckOneOf(s, {"0", "1", "2"});
    // Example: CUSTOMPAGEWIDTH=612 passes, while 15000 and 612pt are refused.
    case Kind::Points: return CheckRange(s, {0, 14400}, Tr("not a number from 0 to 14400 (points)"));
    case Kind::Resolution: {
        const ValueRange inch = kResolutionPerInch, cm = kResolutionPerCentimetre;
        // An unrecognised unit value falls through to the per-inch range, just as a missing one
        // does. The unit entry itself is refused when its own entry is checked.
        const std::string unit = SetValue(sets, "RESOLUTIONUNIT");
        if (unit == "pixels/inch")
            return CheckRange(s, inch, Formatted(Tr("not a number from %g to %g (pixels/inch)"), inch.low, inch.high));
        if (unit == "pixels/cm")
            return CheckRange(s, cm, Formatted(Tr("not a number from %g to %g (pixels/cm)"), cm.low, cm.high));
        return CheckRange(s, inch,
                          Formatted(Tr("not a number from %g to %g (pixels/inch; up to %g with RESOLUTIONUNIT=pixels/cm)"),
                                    inch.low, inch.high, cm.high));
    }
    case Kind::Length: {
        const ValueRange inches = kImageSizeInches, mm = kImageSizeMillimetres;
        // The unit key is the length key with UNIT appended, so ORIGINALWIDTH takes its unit from
        // ORIGINALWIDTHUNIT.
        const std::string unit = SetValue(sets, s.key + "UNIT");
        if (unit == "inch")
            return CheckRange(s, inches, Formatted(Tr("not a number from %g to %g (inch)"), inches.low, inches.high));
        if (unit == "mm")
            return CheckRange(s, mm, Formatted(Tr("not a number from %g to %g (mm)"), mm.low, mm.high));
        // With no unit, the range runs from the lowest inch bound to the highest millimetre bound.
        return CheckRange(s, {inches.low, mm.high},
                          Formatted(Tr("not a number from %g to %g inches or %g to %g mm"), inches.low, inches.high,
                                    mm.low, mm.high));
    }
    }
}

}  // namespace

void CheckSettingOverrides(const std::vector<SettingOverride>& sets)
{
    for (const SettingOverride& s : sets) {
        // Keys must match exactly, so a key written in lower case is unknown.
        const auto known = KnownKeys().find(s.key);
        if (known == KnownKeys().end()) {
            std::string names;
            for (const auto& [key, kind] : KnownKeys())
                names += (names.empty() ? "" : ", ") + key;
            throw UsageError(Formatted(Tr("--set: unknown key '%s' (known keys: %s)"), s.key.c_str(), names.c_str()));
        }
        // The whole list is passed along so that lengths and resolutions can find their unit.
        CheckValue(s, known->second, sets);
    }
}

std::vector<std::string> PageOptionsGiven(const FriendlyOptions& o)
{
    // --original is what TIFF output does anyway.
    static const std::map<SizeMode, std::string> sizeOptions = {{SizeMode::Original, ""},
                                                                {SizeMode::Custom, "--size"},
                                                                {SizeMode::Resolution, "--resolution"},
                                                                {SizeMode::Fit, "--fit"},
                                                                {SizeMode::Shrink, "--shrink"}};
    std::vector<std::string> given;
    // The names come in a fixed order, not in the order of the command line.
    if (o.paper)
        given.push_back("--paper");
    if (o.landscape)
        given.push_back("--landscape");
    if (o.autoRotate)
        given.push_back("--auto-rotate");
    if (o.position)
        given.push_back("--position");
    // Original maps to an empty name and is left out. at() cannot throw here, since every SizeMode
    // has an entry.
    if (o.sizeMode && !sizeOptions.at(*o.sizeMode).empty())
        given.push_back(sizeOptions.at(*o.sizeMode));
    return given;
}
