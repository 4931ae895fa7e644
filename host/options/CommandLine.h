// The command line of fetchbin as a plain record. Parsing checks only what needs no file: the
// option names, their values and the combinations that make no sense; a bad command line throws
// UsageError with one line that names the problem and what would be valid.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class CommandKind { Help, Version, Info, Run, Init, Settings, Watch };
enum class OutputType { Pdf, PostScript, Tiff };
enum class ImagePlacement { Center, TopLeft, TopRight, BottomLeft, BottomRight };
enum class LengthUnit { Inch, Millimetre };
enum class ResolutionUnit { PixelsPerInch, PixelsPerCentimetre };
enum class SizeMode { Original, Custom, Resolution, Fit, Shrink };

// Numbers are kept as typed (with "."), so the settings hold what the operator wrote.
struct CustomSize {
    std::string width;   // empty when only the height is given
    std::string height;  // empty when only the width is given
    std::optional<LengthUnit> unit;  // none: the server's unit
    bool keepProportions = false;
};

struct ForcedResolution {
    std::string value;
    ResolutionUnit unit = ResolutionUnit::PixelsPerInch;
};

// The options that set the same keys as the settings panel would.
struct FriendlyOptions {
    std::optional<OutputType> output;
    bool merge = false;
    std::optional<std::string> paper;
    bool landscape = false;
    bool autoRotate = false;
    std::optional<ImagePlacement> position;
    std::optional<SizeMode> sizeMode;
    CustomSize size;
    ForcedResolution resolution;
    bool printableArea = false;
};

struct SettingOverride {
    std::string key;
    std::string value;
    bool operator==(const SettingOverride& o) const { return key == o.key && value == o.value; }
};

struct CommandLine {
    CommandKind kind = CommandKind::Help;
    std::vector<std::string> operands;  // run: inputs; init, settings, watch: fetchbin folders
    std::string plugin;                 // empty: the plug-in built beside the program
    std::string capabilities;           // empty: the built-in server document
    std::string settings;
    std::string out = "out";
    FriendlyOptions friendly;
    std::vector<SettingOverride> sets;  // --set, in command-line order
    unsigned jobs = 0;                  // 0: one per processor core
    bool quiet = false;
    unsigned settleMilliseconds = 2000; // watch: how long an entry must stay unchanged
    unsigned jobTimeoutSeconds = 600;   // a conversion taking longer fails; 0: no limit
    uint64_t jobMemoryBytes = uint64_t(2) << 30;  // a conversion growing larger fails; 0: no limit
    std::optional<std::string> minResolution;  // run: the preflight's minimum, pixels per inch
    std::optional<bool> strictPreflight;       // run: a finding fails the job
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();
// One command's part of it ("fetchbin help run"), with the exit status; empty for what is not a
// command.
std::string CommandUsageText(const std::string& command);
// "fetchbin VERSION", the first line being what manual page generators read.
const char* VersionText();
