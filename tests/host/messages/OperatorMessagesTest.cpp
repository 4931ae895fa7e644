// What an operator meets first: help per command that agrees with the README, folders named wrong
// or twice, a paper by its alias, a file name that is not valid in the user's encoding.
#include <gtest/gtest.h>

#include <sstream>

#include "../TempFolder.h"
#include "../watch/WatchSupport.h"

namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs of white space as one blank, so that text wrapped differently compares equal.
std::string Flattened(const std::string& text)
{
    // Extraction with >> skips any run of white space, so each word arrives bare; the blank goes
    // only between words, so leading and trailing space vanish and empty text stays empty, e.g.
    // "a\n  b " becomes "a b".
    std::istringstream words(text);
    std::string flat, word;
    while (words >> word)
        flat += (flat.empty() ? "" : " ") + word;
    return flat;
}

// The general help is the source of the exit-status text that the README and each command's help
// must repeat.
TEST(Help, OneCommandsPartAndExitStatusAsInTheReadme)
{
    const Result all = RunFetchbin({"help"});
    ASSERT_EQ(all.status, 0);
    // Takes everything from "Exit status:" to the end of the help; if that heading were absent,
    // find gives npos and substr throws std::out_of_range, so the test stops instead of comparing
    // the wrong text.
    const std::string exitStatus = all.out.substr(all.out.find("Exit status:"));
    // Both sides are flattened so that the README may wrap the same words onto other lines.
    EXPECT_TRUE(Contains(Flattened(ReadText(SourceDir() / "README.md")), Flattened(exitStatus))) << exitStatus;

    // Both spellings must give the run part alone: its usage line and options, no watch section,
    // and the exit-status text as printed by the general help, compared unflattened.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"help", "run"}, {"run", "--help"}}) {
        const Result run = RunFetchbin(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(Contains(run.out, "fetchbin run [options] INPUT...")) << run.out;
        EXPECT_TRUE(Contains(run.out, "--jobs N")) << run.out;
        EXPECT_FALSE(Contains(run.out, "fetchbin watch")) << run.out;
        EXPECT_TRUE(Contains(run.out, exitStatus)) << run.out;
    }
    EXPECT_TRUE(Contains(RunFetchbin({"help", "watch"}).out, "--settle MS"));
    // An unknown command name is a usage error, status 2, and the message lists the valid
    // commands.
    const Result unknown = RunFetchbin({"help", "convert"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(Contains(unknown.err, "help: 'convert' is not a command (valid: info, run")) << unknown.err;
}

TEST(Watch, SaysWhatIsWrongWithTheFoldersGiven)
{
    TempFolder t;
    const fs::path bin = t / "bin";
    ASSERT_EQ(RunFetchbin({"init", bin.string()}).status, 0);
    WriteText(t / "file", "not a folder");
    // Each case pairs the arguments with a fragment of the expected error; the doubled folder
    // differs only by a trailing slash and must still count as given twice.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"watch", (t / "nosuchdir").string()}, (t / "nosuchdir").string() + ": no such folder"},
        {{"watch", (t / "file").string()}, (t / "file").string() + " is not a folder"},
        {{"watch", bin.string(), bin.string() + "/"}, "watch: " + bin.string() + "/ is given twice"},
        {{"settings", (t / "nosuchdir").string()}, ": no such folder"},
    };
    for (const auto& [args, message] : cases) {
        const Result r = RunFetchbin(args);
        EXPECT_EQ(r.status, 2) << message;
        EXPECT_TRUE(Contains(r.err, message)) << r.err;
        // None of these errors may be reported as a folder that is already being watched.
        EXPECT_FALSE(Contains(r.err, "watched already")) << r.err;
    }
    // Checking a missing folder must not create it.
    EXPECT_FALSE(fs::exists(t / "nosuchdir"));
}

TEST(Run, APaperByItsAlias)
{
    TempFolder t;
    const Result r = RunFetchbin({"run", "--quiet", "--paper", "US Letter", "--out", (t / "out").string(),
                                  Sample("greyscale-lzw.tif").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // 612 by 792 points is 8.5 by 11 inches at 72 points per inch, so the alias chose the letter
    // paper.
    EXPECT_TRUE(Contains(ReadText(t / "out/greyscale-lzw.pdf"), "/MediaBox [0 0 612 792]"));
}

TEST(Run, ANameNotValidInTheEncodingIsConvertedAndShownEscaped)
{
    TempFolder t;
    // The name holds bytes that are not valid UTF-8, so it cannot be decoded under either locale
    // below.
    const std::string name = "scan\xff\x01.tif";
    CopySample(Sample("greyscale-lzw.tif"), t / "in" / name);
    for (const char* locale : {"LC_ALL=C.UTF-8", "LC_ALL=C"}) {
        const fs::path out = t / locale;
        const Result r = RunProgram({Fetchbin().string(), "run", "--quiet", "--out", out.string(), (t / "in").string()},
                                    {locale});
        EXPECT_EQ(r.status, 0) << locale << "\n" << r.out << r.err;
        // The output file keeps the raw bytes of the input name.
        EXPECT_TRUE(fs::exists(out / "scan\xff\x01.pdf")) << locale << "\n" << r.out;
        // On the terminal the same bytes appear as backslash-x escapes, under C.UTF-8 and under C
        // alike.
        EXPECT_TRUE(Contains(r.out, "scan\\xff\\x01.tif -> " + out.string() + "/scan\\xff\\x01.pdf\n")) << r.out;
    }
}

}  // namespace
