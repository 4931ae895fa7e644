/*
 * Turns the argument list into a CommandLine: the first word picks the command, then each argument
 * is either an operand or a long option looked up in one table that says whether it takes a value,
 * which commands accept it and how it is stored. Value parsers throw UsageError with a message
 * naming the option. CheckCombinations runs once every argument has been read, to reject wrong
 * operand counts and options that cannot go together. The help text is kept per command so that
 * one command's usage can be printed alone.
 */
#include "host/options/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

#include "host/options/SettingChecks.h"
#include "host/text/Messages.h"

namespace {

using Handler = std::function<void(CommandLine&, const std::string&)>;

// One row of the option table: takesValue decides whether a value is read from "=..." or from the
// next argument, commands lists the commands that accept the option, and apply stores the value,
// parsing it first where needed.
struct OptionSpec {
    bool takesValue;
    std::vector<CommandKind> commands;
    Handler apply;
};

// Every parse error goes through here; main turns the UsageError into a message and status 2.
[[noreturn]] void Fail(const std::string& message) { throw UsageError(message); }

// True only when the whole text is a plain decimal such as "8.5": fixed format refuses exponents
// like "1e3", a trailing character leaves ptr short of end, and the sign test refuses zero unless
// allowZero and anything below zero.
bool IsPlainNumber(const std::string& text, bool allowZero)
{
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    return !text.empty() && ec == std::errc() && ptr == end && (allowZero ? value >= 0 : value > 0);
}

// Removes the first suffix, in list order, that ends the text and returns it, or returns empty and
// leaves the text alone; the text must be longer than the suffix, so "mm" alone stays for the
// number check to reject.
std::string StripSuffix(std::string& text, const std::vector<std::string>& suffixes)
{
    for (const auto& s : suffixes) {
        if (text.size() > s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0) {
            text.erase(text.size() - s.size());
            return s;
        }
    }
    return {};
}

// Matches the value exactly and case-sensitively; as the loop has passed every choice before
// failing, the message lists all names joined by '|', such as "pdf|ps|tiff".
template <typename T>
T Choose(const std::string& option, const std::string& value,
         const std::vector<std::pair<std::string, T>>& choices)
{
    std::string valid;
    for (const auto& [name, result] : choices) {
        if (name == value)
            return result;
        valid += (valid.empty() ? "" : "|") + name;
    }
    Fail(Formatted(Tr("--%s: unknown value '%s' (valid: %s)"), option.c_str(), value.c_str(), valid.c_str()));
}

// The five size modes exclude one another, but repeating the same one, as in --fit --fit, is
// accepted.
void SetSizeMode(CommandLine& c, SizeMode mode, const std::string& option)
{
    if (c.friendly.sizeMode && *c.friendly.sizeMode != mode)
        Fail(Formatted(Tr("--%s: only one of --original, --size, --resolution, --fit, --shrink"), option.c_str()));
    c.friendly.sizeMode = mode;
}

// Worked example: "210x297mm" strips "mm" to set millimetres, then splits into width "210" and
// height "297"; "100xmm" gives width "100" and an empty height, which passes here and is judged
// against --keep-proportions in CheckCombinations. Without a suffix the unit stays as the
// CommandLine default.
void ParseSize(CommandLine& c, const std::string& value)
{
    SetSizeMode(c, SizeMode::Custom, "size");
    std::string text = value;
    const std::string suffix = StripSuffix(text, {"in", "mm"});
    if (suffix == "in")
        c.friendly.size.unit = LengthUnit::Inch;
    else if (suffix == "mm")
        c.friendly.size.unit = LengthUnit::Millimetre;
    // The split is at the first 'x', so anything after a second 'x' lands in the height and fails
    // the number check.
    const auto x = text.find('x');
    if (x == std::string::npos)
        Fail(Formatted(Tr("--size: '%s' is not WxH[in|mm], for example 210x297mm or 8.5x11in"), value.c_str()));
    c.friendly.size.width = text.substr(0, x);
    c.friendly.size.height = text.substr(x + 1);
    for (const auto* part : {&c.friendly.size.width, &c.friendly.size.height}) {
        if (!part->empty() && !IsPlainNumber(*part, false))
            Fail(Formatted(Tr("--size: '%s' is not a positive number (WxH[in|mm], for example 210x297mm)"),
                           part->c_str()));
    }
    // An empty part is allowed only when the other is given; "x" alone leaves both empty.
    if (c.friendly.size.width.empty() && c.friendly.size.height.empty())
        Fail(Tr("--size: give a width, a height or both (WxH[in|mm])"));
}

void ParseResolution(CommandLine& c, const std::string& value)
{
    SetSizeMode(c, SizeMode::Resolution, "resolution");
    std::string text = value;
    // Without a suffix, as with "ppi", the unit is pixels per inch; "120ppcm" gives the value
    // "120" in pixels per centimetre. The value is kept as the checked text, not converted.
    const std::string suffix = StripSuffix(text, {"ppcm", "ppi"});
    c.friendly.resolution.unit = suffix == "ppcm" ? ResolutionUnit::PixelsPerCentimetre
                                                  : ResolutionUnit::PixelsPerInch;
    if (!IsPlainNumber(text, false))
        Fail(Formatted(Tr("--resolution: '%s' is not N[ppi|ppcm], for example 300 or 120ppcm"), value.c_str()));
    c.friendly.resolution.value = text;
}

void ParseSet(CommandLine& c, const std::string& value)
{
    // The key runs up to the first '=', so the value may hold '=' itself: "A=b=c" gives key "A"
    // and value "b=c". With no '=' at all, substr takes the whole text as key and the eq test
    // rejects it.
    const auto eq = value.find('=');
    const std::string key = value.substr(0, eq);
    bool valid = eq != std::string::npos && !key.empty();
    for (char ch : key)
        valid = valid && ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                          (ch >= '0' && ch <= '9') || ch == '_');
    // key[0] is read only when valid is true, which needs a non-empty key, so the leading-digit
    // test always sees a real character.
    if (!valid || (key[0] >= '0' && key[0] <= '9'))
        Fail(Formatted(Tr("--set: '%s' is not KEY=VALUE with a key of letters, digits and _"), value.c_str()));
    // An empty value, as in "KEY=", is kept as an empty setting.
    c.sets.push_back({key, value.substr(eq + 1)});
}

// Whole numbers only: from_chars for unsigned refuses a sign, any trailing character and values
// beyond unsigned, and min and max are both inclusive.
unsigned ParseCount(const std::string& option, const std::string& value, unsigned min, unsigned max)
{
    unsigned n = 0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (value.empty() || ec != std::errc() || ptr != value.data() + value.size() || n < min || n > max)
        Fail(Formatted(Tr("--%s: '%s' is not a whole number from %u to %u"), option.c_str(), value.c_str(), min, max));
    return n;
}

// N[K|M|G], in megabytes without a unit; 0 is no limit. A limit below what a worker needs to load
// the plug-in would fail every job.
uint64_t ParseMemory(const std::string& value)
{
    std::string text = value;
    const std::string unit = StripSuffix(text, {"K", "M", "G"});
    // K shifts by 10, G by 30, and M or no unit by 20, so "512" and "512M" both give 512 << 20
    // bytes and "2G" gives 2 << 30.
    const int shift = unit == "K" ? 10 : unit == "G" ? 30 : 20;
    uint64_t n = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The bound keeps n << shift far below 2^64, so the shift cannot overflow: with M the largest
    // accepted n is 2^30, that is 2^50 bytes.
    const bool tooLarge = n > (uint64_t(1) << (50 - shift));  // a petabyte: no machine has it
    const uint64_t bytes = tooLarge ? 0 : n << shift;
    // Zero passes as no limit; any other value must reach 32 << 20 bytes, so "16M" and "1000K"
    // fail while "32768K" passes.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || tooLarge ||
        (bytes != 0 && bytes < (uint64_t(32) << 20)))
        Fail(Formatted(Tr("--job-memory: '%s' is not N[K|M|G] of at least 32M, for example 512M or 2G (0: no limit)"),
                       value.c_str()));
    return bytes;
}

const std::map<std::string, OptionSpec>& Options()
{
    using K = CommandKind;
    // Built once on first use as a function-local static; each key is the option name without its
    // leading "--", and each row lists every command that takes the option.
    static const std::map<std::string, OptionSpec> options = {
        {"plugin", {true, {K::Info, K::Run, K::Settings, K::Watch},
                    [](CommandLine& c, const std::string& v) { c.plugin = v; }}},
        {"capabilities", {true, {K::Run, K::Init},
                          [](CommandLine& c, const std::string& v) { c.capabilities = v; }}},
        {"settings", {true, {K::Run}, [](CommandLine& c, const std::string& v) { c.settings = v; }}},
        {"out", {true, {K::Run}, [](CommandLine& c, const std::string& v) { c.out = v; }}},
        {"set", {true, {K::Run}, ParseSet}},
        {"jobs", {true, {K::Run},
                  [](CommandLine& c, const std::string& v) { c.jobs = ParseCount("jobs", v, 1, 256); }}},
        {"quiet", {false, {K::Run, K::Watch}, [](CommandLine& c, const std::string&) { c.quiet = true; }}},
        {"settle", {true, {K::Watch},
                    [](CommandLine& c, const std::string& v) {
                        // Up to 3600000 milliseconds, one hour; 0 is accepted.
                        c.settleMilliseconds = ParseCount("settle", v, 0, 3600000);
                    }}},
        {"job-timeout", {true, {K::Run, K::Watch},
                         [](CommandLine& c, const std::string& v) {
                             // Up to seven days in seconds; 0 is accepted, which the help calls no
                             // limit.
                             c.jobTimeoutSeconds = ParseCount("job-timeout", v, 0, 7 * 86400);
                         }}},
        {"job-memory", {true, {K::Run, K::Watch},
                        [](CommandLine& c, const std::string& v) { c.jobMemoryBytes = ParseMemory(v); }}},
        {"output", {true, {K::Run},
                    [](CommandLine& c, const std::string& v) {
                        c.friendly.output = Choose<OutputType>(
                            "output", v,
                            {{"pdf", OutputType::Pdf}, {"ps", OutputType::PostScript}, {"tiff", OutputType::Tiff}});
                    }}},
        {"merge", {false, {K::Run}, [](CommandLine& c, const std::string&) { c.friendly.merge = true; }}},
        {"paper", {true, {K::Run}, [](CommandLine& c, const std::string& v) { c.friendly.paper = v; }}},
        {"landscape", {false, {K::Run},
                       [](CommandLine& c, const std::string&) { c.friendly.landscape = true; }}},
        {"auto-rotate", {false, {K::Run},
                         [](CommandLine& c, const std::string&) { c.friendly.autoRotate = true; }}},
        {"position", {true, {K::Run},
                      [](CommandLine& c, const std::string& v) {
                          c.friendly.position = Choose<ImagePlacement>(
                              "position", v,
                              {{"center", ImagePlacement::Center}, {"top-left", ImagePlacement::TopLeft},
                               {"top-right", ImagePlacement::TopRight},
                               {"bottom-left", ImagePlacement::BottomLeft},
                               {"bottom-right", ImagePlacement::BottomRight}});
                      }}},
        {"original", {false, {K::Run},
                      [](CommandLine& c, const std::string&) { SetSizeMode(c, SizeMode::Original, "original"); }}},
        {"size", {true, {K::Run}, ParseSize}},
        {"keep-proportions", {false, {K::Run},
                              [](CommandLine& c, const std::string&) { c.friendly.size.keepProportions = true; }}},
        {"resolution", {true, {K::Run}, ParseResolution}},
        {"fit", {false, {K::Run}, [](CommandLine& c, const std::string&) { SetSizeMode(c, SizeMode::Fit, "fit"); }}},
        {"shrink", {false, {K::Run},
                    [](CommandLine& c, const std::string&) { SetSizeMode(c, SizeMode::Shrink, "shrink"); }}},
        {"min-resolution", {true, {K::Run},
                            [](CommandLine& c, const std::string& v) {
                                // A trailing "ppi" is optional and dropped; unlike --resolution,
                                // zero is allowed here, and the number is stored as text.
                                std::string text = v;
                                StripSuffix(text, {"ppi"});
                                if (!IsPlainNumber(text, true))
                                    Fail(Formatted(Tr("--min-resolution: '%s' is not a number of pixels per inch, "
                                                      "for example 150"),
                                                   v.c_str()));
                                c.minResolution = text;
                            }}},
        {"preflight", {true, {K::Run},
                       [](CommandLine& c, const std::string& v) {
                           // warn maps to false and strict to true; any other word fails with both
                           // listed.
                           c.strictPreflight = Choose<bool>("preflight", v, {{"warn", false}, {"strict", true}});
                       }}},
        {"printable-area", {false, {K::Run},
                            [](CommandLine& c, const std::string&) { c.friendly.printableArea = true; }}},
    };
    return options;
}

CommandKind ParseCommand(const std::string& word)
{
    // "--help", "-h" and "--version" are accepted in the command's place as well, so "fetchbin
    // --version" needs no command word.
    static const std::map<std::string, CommandKind> commands = {
        {"info", CommandKind::Info}, {"run", CommandKind::Run}, {"init", CommandKind::Init},
        {"settings", CommandKind::Settings}, {"watch", CommandKind::Watch},
        {"help", CommandKind::Help}, {"--help", CommandKind::Help}, {"-h", CommandKind::Help},
        {"--version", CommandKind::Version}};
    auto it = commands.find(word);
    if (it == commands.end())
        Fail(Formatted(Tr("unknown command '%s' (valid: info, run, init, settings, watch, help)"), word.c_str()));
    return it->second;
}

// Runs after every option has been applied, so these checks see the final state whatever order the
// options came in.
void CheckCombinations(const CommandLine& c)
{
    const FriendlyOptions& f = c.friendly;
    switch (c.kind) {
    case CommandKind::Run:
    case CommandKind::Watch:
        if (c.operands.empty())
            Fail(c.kind == CommandKind::Run ? Tr("run: give at least one file or folder to convert")
                                            : Tr("watch: give at least one fetchbin folder"));
        break;
    case CommandKind::Init:
    case CommandKind::Settings:
        if (c.operands.size() != 1)
            Fail(Formatted(Tr("%s: give exactly one fetchbin folder"),
                           c.kind == CommandKind::Init ? "init" : "settings"));
        break;
    case CommandKind::Help:
        // help takes at most one operand, and it must have its own help part; "help --version"
        // fails, as CommandUsageText gives no part for a word starting with '-'.
        if (c.operands.size() > 1 || (c.operands.size() == 1 && CommandUsageText(c.operands[0]).empty()))
            Fail(Formatted(Tr("help: '%s' is not a command (valid: info, run, init, settings, watch)"),
                           c.operands.back().c_str()));
        break;
    case CommandKind::Info:
    case CommandKind::Version:
        // info and --version take no operands; front() names the first extra one.
        if (!c.operands.empty())
            Fail(Formatted(Tr("unexpected argument '%s'"), c.operands.front().c_str()));
        break;
    }
    // These checks of the friendly options run for every command, though only run accepts the
    // options they look at.
    if (f.merge && f.output == OutputType::PostScript)
        Fail(Tr("--merge works with --output pdf or tiff: the filter merges nothing into PostScript"));
    if (f.size.keepProportions && f.sizeMode != SizeMode::Custom)
        Fail(Tr("--keep-proportions goes with --size"));
    // With --keep-proportions exactly one of W and H is taken, without it both: "100xmm
    // --keep-proportions" passes, "210x297mm --keep-proportions" fails.
    if (f.sizeMode == SizeMode::Custom) {
        const bool both = !f.size.width.empty() && !f.size.height.empty();
        if (f.size.keepProportions && both)
            Fail(Tr("--size with --keep-proportions takes one of W or H, for example 100xmm or x297mm"));
        if (!f.size.keepProportions && !both)
            Fail(Tr("--size takes both W and H, or one of them with --keep-proportions"));
    }
    if (f.printableArea && f.sizeMode != SizeMode::Fit && f.sizeMode != SizeMode::Shrink)
        Fail(Tr("--printable-area goes with --fit or --shrink"));
    // The --set pairs are checked last, after every other rule has passed.
    CheckSettingOverrides(c.sets);
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine c;
    // An empty list returns a default CommandLine without any checks.
    if (args.empty())
        return c;
    c.kind = ParseCommand(args[0]);
    bool optionsEnded = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An argument is an operand after "--", when it does not start with '-', or when it is a
        // lone "-".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            c.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // --help anywhere after the command ends parsing at once, skipping the combination checks:
        // "fetchbin run --help" becomes help with the operand "run", while "help --help" and
        // "--version --help" become the general help.
        if (arg == "--help" || arg == "-h") {  // the command's own part of the help
            c.operands.clear();
            if (c.kind != CommandKind::Help && c.kind != CommandKind::Version)
                c.operands.push_back(args[0]);
            c.kind = CommandKind::Help;
            return c;
        }
        const auto eq = arg.find('=');
        // The name is the text between "--" and the first '=', so "--out=dir" gives "out"; a
        // single-dash argument is sent to the unknown-option error by the "--" test.
        const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
        auto it = arg.compare(0, 2, "--") == 0 ? Options().find(name) : Options().end();
        if (it == Options().end())
            Fail(Formatted(Tr("unknown option '%s' (see fetchbin help)"), arg.c_str()));
        const OptionSpec& known = it->second;
        bool allowed = false;
        for (CommandKind k : known.commands)
            allowed = allowed || k == c.kind;
        // An option known to the table but not listed for this command is refused rather than
        // ignored.
        if (!allowed)
            Fail(Formatted(Tr("option --%s does not apply to '%s' (see fetchbin help)"), name.c_str(), args[0].c_str()));
        std::string value;
        // Without '=' the next argument is the value whatever it looks like, so "--out --quiet"
        // stores "--quiet" as the folder.
        if (known.takesValue) {
            if (eq != std::string::npos)
                value = arg.substr(eq + 1);
            else if (i + 1 < args.size())
                value = args[++i];
            else
                Fail(Formatted(Tr("option --%s needs a value"), name.c_str()));
            // "--settings=" (an unset variable in a script) never means "no settings file".
            if (value.empty())
                Fail(Formatted(Tr("option --%s needs a value"), name.c_str()));
        } else if (eq != std::string::npos) {
            // A flag written with '=' is refused, even as "--quiet=".
            Fail(Formatted(Tr("option --%s takes no value"), name.c_str()));
        }
        // apply may throw UsageError itself when a value fails its parser; later arguments are
        // then not read.
        known.apply(c, value);
    }
    CheckCombinations(c);
    return c;
}

namespace {

// The help in parts the catalogues translate one by one: one part per command, so that a command's
// own help is its part whatever the language.
struct CommandHelp {
    const char* command;
    const char* text;
};

std::vector<CommandHelp> CommandHelps()
{
    // The order here is the order in which UsageText prints the parts, with --version first.
    return {
        {"--version", Tr("  fetchbin --version\n"
                         "      Shows the program's version.\n")},
        {"info", Tr("  fetchbin info [--plugin FILE]\n"
                    "      Shows the filter plug-in's record.\n")},
        {"run", Tr("  fetchbin run [options] INPUT...\n"
                   "      Converts files and folders once (a folder is one job, or one job per file).\n"
                   "      --out DIR             where the outputs go (default ./out); never replaces a file\n"
                   "      --settings FILE       settings from an XML document holding \"UI\" (a Folder.cfg too)\n"
                   "      --set KEY=VALUE       one setting, applied last (repeatable)\n"
                   "      --output pdf|ps|tiff  output file type (default pdf without --settings)\n"
                   "      --merge               one output per folder (pdf or tiff)\n"
                   "      --paper NAME          a paper of the capability document, or image (each page the size\n"
                   "                            of its image) or best-fit (each image on the smallest paper holding it)\n"
                   "      --landscape           landscape pages\n"
                   "      --auto-rotate         turn each image to the page's orientation\n"
                   "      --position center|top-left|top-right|bottom-left|bottom-right\n"
                   "      one image size:  --original | --size WxH[in|mm] [--keep-proportions, with W or H]\n"
                   "                       | --resolution N[ppi|ppcm] | --fit | --shrink [--printable-area]\n"
                   "      --min-resolution N    warn of an image below N pixels per inch on the page (default 150,\n"
                   "                            or MinimumResolution in the PreflightSettings of --settings)\n"
                   "      --preflight warn|strict  strict: an image too coarse or cut off by the page fails its job\n"
                   "      --capabilities FILE   server capability document (default: the built-in sample)\n"
                   "      --plugin FILE         the filter plug-in (default: the one built beside fetchbin)\n"
                   "      --jobs N              jobs at once (default: one per processor core)\n"
                   "      --job-timeout S       a job converting longer fails (default 600 s; 0: no limit)\n"
                   "      --job-memory N[K|M|G] a job growing larger fails (default 2G; 0: no limit)\n"
                   "      --quiet               no progress lines\n")},
        {"init", Tr("  fetchbin init DIR [--capabilities FILE]\n"
                    "      Makes DIR a fetchbin: Folder.cfg, Work, Fail and Done, the capability document.\n")},
        {"settings", Tr("  fetchbin settings DIR [--plugin FILE]\n"
                        "      Opens the filter's settings window for the fetchbin DIR.\n")},
        {"watch", Tr("  fetchbin watch DIR... [--settle MS] [--quiet] [--plugin FILE] [--job-timeout S] [--job-memory N]\n"
                     "      Converts whatever is dropped into the fetchbins, until SIGINT or SIGTERM.\n")},
    };
}

const char* ExitStatusText()
{
    // Shared by the general usage and every command's own usage.
    return Tr("Exit status: 0 when everything was converted (watch: when stopped by SIGINT or SIGTERM); 1 when\n"
              "an input was rejected or a job failed (watch: when a fetchbin could no longer be watched); 2 for a\n"
              "usage error, bad input (a missing input, a capability or settings file that is not XML, an unknown\n"
              "paper) or a plug-in that cannot be loaded, and then nothing is written; 130 for a run stopped with\n"
              "Ctrl-C (the running jobs finish; a second Ctrl-C ends them at once).\n");
}

}  // namespace

std::string UsageText()
{
    std::string text = Tr("Usage: fetchbin COMMAND [options] ...\n");
    text += "\n";
    for (const CommandHelp& help : CommandHelps())
        text += help.text;
    return text + "\n" + ExitStatusText();
}

std::string CommandUsageText(const std::string& command)
{
    // Gives empty for any word that is not a command name, "--version" included, which appears
    // only in the general usage; CheckCombinations relies on that empty result to refuse help for
    // an unknown word.
    for (const CommandHelp& help : CommandHelps())
        if (command == help.command && command[0] != '-')
            return std::string(Tr("Usage:\n")) + help.text + "\n" + ExitStatusText();
    return {};
}

const char* VersionText()
{
    // FB_VERSION has to be a string literal, as it is joined to the literals around it at compile
    // time.
    return "fetchbin " FB_VERSION "\n";
}
