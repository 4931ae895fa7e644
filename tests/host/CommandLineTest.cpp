/*
 * Checks ParseCommandLine on argument lists built from space-separated test lines. It covers which
 * command kind is chosen, where operands and option values land, the defaults and unit suffixes of
 * the job limits, and the friendly layout options. Split turns each line into words and Parse
 * hands them to the parser. The refused lines run one per parameter, and each must throw
 * UsageError with a one-line message containing the expected fragment.
 */
#include <gtest/gtest.h>

#include "host/options/CommandLine.h"

namespace {

// Split breaks only on single spaces and drops empty words, with no quoting, so a test word can
// never contain a space; "" gives no words. For "a  b": start 0 ends at 1 and gives "a"; start 2
// ends at 2 and is skipped; start 3 ends at 4 and gives "b"; then start 5 is past size 4 and the
// loop stops.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> words;
    size_t start = 0;
    // The <= lets the last word, which ends at line.size(), be taken. start then moves one past
    // the end, which ends the loop.
    while (start <= line.size()) {
        const size_t end = std::min(line.find(' ', start), line.size());
        if (end > start)
            words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

CommandLine Parse(const std::string& line) { return ParseCommandLine(Split(line)); }

TEST(CommandLine, ReadsCommandsOperandsAndOptions)
{
    // The line mixes --out=o with the spaced form --settings s.xml. The operand Scans comes after
    // options, and --set DEFAULTPAGESIZE= must give an empty value rather than an error.
    const CommandLine run = Parse("run a.tif --out=o --settings s.xml --set AUTOROTATE=1 Scans --set DEFAULTPAGESIZE= --jobs 3 --quiet");
    EXPECT_EQ(run.kind, CommandKind::Run);
    EXPECT_EQ(run.operands, (std::vector<std::string>{"a.tif", "Scans"}));
    EXPECT_EQ(run.out, "o");
    EXPECT_EQ(run.settings, "s.xml");
    EXPECT_EQ(run.sets, (std::vector<SettingOverride>{{"AUTOROTATE", "1"}, {"DEFAULTPAGESIZE", ""}}));
    EXPECT_EQ(run.jobs, 3u);
    EXPECT_TRUE(run.quiet);

    // After "--", a word starting with dashes is an operand.
    EXPECT_EQ(Parse("run -- --odd-name.tif").operands, std::vector<std::string>{"--odd-name.tif"});
    // An empty line, or --help anywhere on the line, gives Help instead of a usage error.
    EXPECT_EQ(Parse("").kind, CommandKind::Help);
    EXPECT_EQ(Parse("run a.tif --help").kind, CommandKind::Help);
    EXPECT_EQ(Parse("--version").kind, CommandKind::Version);
    EXPECT_EQ(Parse("watch A B --settle 250").settleMilliseconds, 250u);
    EXPECT_EQ(Parse("init D --capabilities c.xml").capabilities, "c.xml");
}

TEST(CommandLine, ReadsTheLimitsOfAJob)
{
    const CommandLine defaults = Parse("run a");
    // The defaults are 600 seconds and 2 << 30 = 2147483648 bytes.
    EXPECT_EQ(defaults.jobTimeoutSeconds, 600u);
    EXPECT_EQ(defaults.jobMemoryBytes, uint64_t(2) << 30);
    // A bare --job-memory number is read as megabytes: 512 becomes 512 << 20. 65536K is 65536 *
    // 1024 bytes, the same as 64 << 20. 32M is accepted, while 31M is refused among the usage
    // cases, and 0 is accepted for both limits.
    const struct {
        const char* line;
        unsigned seconds;
        uint64_t bytes;
    } cases[] = {
        {"run a --job-timeout 0 --job-memory 0", 0, 0},
        {"watch B --job-timeout 30 --job-memory 512", 30, uint64_t(512) << 20},
        {"run a --job-memory 400M", 600, uint64_t(400) << 20},
        {"run a --job-memory 3G", 600, uint64_t(3) << 30},
        {"run a --job-memory 65536K", 600, uint64_t(64) << 20},
        {"run a --job-memory 32M", 600, uint64_t(32) << 20},
    };
    for (const auto& c : cases) {
        const CommandLine parsed = Parse(c.line);
        EXPECT_EQ(parsed.jobTimeoutSeconds, c.seconds) << c.line;
        EXPECT_EQ(parsed.jobMemoryBytes, c.bytes) << c.line;
    }
}

TEST(CommandLine, ReadsFriendlyOptions)
{
    // --size 8.5x11in is split into width and height, kept as text, plus the unit from its suffix.
    const FriendlyOptions f =
        Parse("run a --output ps --paper A4 --landscape --auto-rotate --position top-right "
              "--size 8.5x11in").friendly;
    EXPECT_EQ(f.output, OutputType::PostScript);
    EXPECT_EQ(f.paper, "A4");
    EXPECT_TRUE(f.landscape && f.autoRotate);
    EXPECT_EQ(f.position, ImagePlacement::TopRight);
    EXPECT_EQ(f.sizeMode, SizeMode::Custom);
    EXPECT_EQ(f.size.width, "8.5");
    EXPECT_EQ(f.size.height, "11");
    EXPECT_EQ(f.size.unit, LengthUnit::Inch);

    // A leading x gives only a height, with mm as its unit.
    const CustomSize kept = Parse("run a --size x297mm --keep-proportions").friendly.size;
    EXPECT_TRUE(kept.width.empty());
    EXPECT_EQ(kept.height, "297");
    EXPECT_EQ(kept.unit, LengthUnit::Millimetre);
    // Without a suffix the size unit stays unset, rather than defaulting to inches or millimetres.
    EXPECT_FALSE(Parse("run a --size 100x200").friendly.size.unit.has_value());

    // The resolution keeps its number as text and takes its unit from the ppcm or ppi suffix.
    const ForcedResolution r = Parse("run a --resolution 120ppcm").friendly.resolution;
    EXPECT_EQ(r.value, "120");
    EXPECT_EQ(r.unit, ResolutionUnit::PixelsPerCentimetre);
    EXPECT_EQ(Parse("run a --resolution 300ppi").friendly.resolution.value, "300");
    EXPECT_TRUE(Parse("run a --shrink --printable-area").friendly.printableArea);
}

struct UsageCase {
    const char* line;
    const char* message;  // a part of the one line the operator sees
};

class CommandLineUsage : public testing::TestWithParam<UsageCase> {};

// The test fails if Parse returns. Otherwise what() must contain the fragment and must not contain
// a newline.
TEST_P(CommandLineUsage, RefusesWithOneClearLine)
{
    try {
        Parse(GetParam().line);
        FAIL() << "accepted: " << GetParam().line;
    } catch (const UsageError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
    }
}

// --merge with ps is refused in either order. 99999999999999G and 1099511627776G (2^40 G, which is
// 2^70 bytes) are refused with the format message rather than wrapping around. The RESOLUTION
// range depends on a RESOLUTIONUNIT set earlier on the same line: 1 to 4000 by default, 1 to
// 100000 for pixels/cm. ORIGINALWIDTHUNIT=inch narrows the width to 0.25 to 48, while
// ORIGINALHEIGHT with no unit set quotes both ranges.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineUsage,
    testing::Values(UsageCase{"convert a", "unknown command 'convert' (valid: info, run"},
                    UsageCase{"run", "give at least one file or folder"},
                    UsageCase{"watch", "at least one fetchbin folder"},
                    UsageCase{"init", "exactly one fetchbin folder"},
                    UsageCase{"settings A B", "exactly one fetchbin folder"},
                    UsageCase{"run a --bogus", "unknown option '--bogus'"},
                    UsageCase{"run a -x", "unknown option '-x'"},
                    UsageCase{"init D --out x", "does not apply to 'init'"},
                    UsageCase{"run a --out", "--out needs a value"},
                    UsageCase{"run a --settings=", "--settings needs a value"},
                    UsageCase{"run a --capabilities=", "--capabilities needs a value"},
                    UsageCase{"run a --merge=1", "takes no value"},
                    UsageCase{"run a --output docx", "unknown value 'docx' (valid: pdf|ps|tiff)"},
                    UsageCase{"run a --position middle", "(valid: center|top-left|top-right|bottom-left|bottom-right)"},
                    UsageCase{"run a --merge --output ps", "--merge works with --output pdf or tiff"},
                    UsageCase{"run a --output ps --merge", "--merge works with --output pdf or tiff"},
                    UsageCase{"run a --fit --original", "only one of --original, --size"},
                    UsageCase{"run a --size 8.5in", "is not WxH[in|mm]"},
                    UsageCase{"run a --size 8,5x11in", "'8,5' is not a positive number"},
                    UsageCase{"run a --size 0x11in", "'0' is not a positive number"},
                    UsageCase{"run a --size x", "give a width, a height or both"},
                    UsageCase{"run a --size 100x", "takes both W and H"},
                    UsageCase{"run a --size 100x200mm --keep-proportions", "takes one of W or H"},
                    UsageCase{"run a --keep-proportions", "--keep-proportions goes with --size"},
                    UsageCase{"run a --printable-area --original", "--printable-area goes with --fit or --shrink"},
                    UsageCase{"run a --resolution many", "is not N[ppi|ppcm]"},
                    UsageCase{"run a --resolution -3", "is not N[ppi|ppcm]"},
                    UsageCase{"run a --jobs 0", "--jobs: '0' is not a whole number from 1 to 256"},
                    UsageCase{"run a --jobs two", "is not a whole number"},
                    UsageCase{"run a --job-timeout -1", "--job-timeout: '-1' is not a whole number from 0"},
                    UsageCase{"run a --job-memory 31M", "--job-memory: '31M' is not N[K|M|G] of at least 32M"},
                    UsageCase{"run a --job-memory 2T", "is not N[K|M|G]"},
                    UsageCase{"run a --job-memory M", "is not N[K|M|G]"},
                    UsageCase{"run a --job-memory 99999999999999G", "is not N[K|M|G]"},
                    UsageCase{"run a --job-memory 1099511627776G", "is not N[K|M|G]"},
                    UsageCase{"init D --job-memory 1G", "does not apply to 'init'"},
                    UsageCase{"run a --set =1", "is not KEY=VALUE"},
                    UsageCase{"run a --set KEY", "is not KEY=VALUE"},
                    UsageCase{"run a --set A<B=1", "is not KEY=VALUE"},
                    UsageCase{"run a --set Foo=bar", "--set: unknown key 'Foo' (known keys: AUTOROTATE, COMBINEALLFILES,"},
                    UsageCase{"run a --set RESOLUTION=99999", "RESOLUTION=99999: not a number from 1 to 4000"},
                    UsageCase{"run a --set RESOLUTION=0", "not a number from 1 to 4000"},
                    UsageCase{"run a --set RESOLUTIONUNIT=pixels/cm --set RESOLUTION=100001", "from 1 to 100000 (pixels/cm)"},
                    UsageCase{"run a --set AUTOROTATE=yes", "AUTOROTATE=yes: valid values are '0', '1'"},
                    UsageCase{"run a --set RESOLUTIONUNIT=dpi", "valid values are 'pixels/inch', 'pixels/cm'"},
                    UsageCase{"run a --set ORIGINALWIDTHUNIT=inch --set ORIGINALWIDTH=100", "from 0.25 to 48 (inch)"},
                    UsageCase{"run a --set ORIGINALHEIGHT=2000", "0.25 to 48 inches or 5 to 1220 mm"},
                    UsageCase{"run a --set FORCEPAGESIZEX=-5", "FORCEPAGESIZEX=-5: not a number from 0 to 14400"},
                    UsageCase{"run a --set FORCEPAGESIZEY=842pt", "not a number"},
                    UsageCase{"info extra", "unexpected argument 'extra'"},
                    UsageCase{"--version extra", "unexpected argument 'extra'"}));

}  // namespace
