// bash completion of fetchbin, driven as bash drives it: the words so far in, the candidates out.
#include <gtest/gtest.h>

#include <sstream>

#include "Program.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The candidates for the last word of `line`, sorted, one per line.
std::string Complete(const std::string& line, const fs::path& folder)
{
    // The script sources the built completion file, sets COMP_WORDS from the line, points
    // COMP_CWORD at its last word, calls _fetchbin and prints COMPREPLY one per line, sorted so
    // candidate order does not matter.
    const std::string script = "source '" + (BuildDir() / "packaging/completion/fetchbin").string() +
                               "'\nCOMP_WORDS=(" + line + ")\nCOMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                               "_fetchbin\nprintf '%s\\n' \"${COMPREPLY[@]}\" | sort\n";
    // Runs in `folder`, so file and folder candidates come from its entries.
    const Result r = RunProgram({"/bin/bash", "-c", script}, {}, folder);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

TEST(Completion, CommandsOptionsPapersAndFolders)
{
    TempFolder t;
    fs::create_directories(t / "Scans");
    fs::create_directories(t / "Spool");
    WriteText(t / "scan.tif", "");
    // The program path is quoted so a path with spaces stays one word.
    const std::string fetchbin = "'" + Fetchbin().string() + "'";
    // '' stands for an empty last word; for --jobs a lone newline is what printf prints when
    // COMPREPLY is empty, while --out offers only the folders and a bare word offers scan.tif.
    const struct {
        std::string words;
        std::string candidates;
    } cases[] = {
        {"''", "--help\n--version\nhelp\ninfo\ninit\nrun\nsettings\nwatch\n"},
        {"se", "settings\n"},
        {"run --pa", "--paper\n"},
        {"run --paper ''", "A3\nA4\nA5\nLegal\nLetter\nTabloid\n"},
        {"run --paper L", "Legal\nLetter\n"},
        {"run --output ''", "pdf\nps\ntiff\n"},
        {"run --position top", "top-left\ntop-right\n"},
        {"run --jobs ''", "\n"},
        {"run --out ''", "Scans\nSpool\n"},
        {"run sc", "scan.tif\n"},
        {"watch --s", "--settle\n"},
        {"watch S", "Scans\nSpool\n"},
        {"init --", "--capabilities\n"},
        {"info --", "--plugin\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Complete(fetchbin + " " + c.words, t.Path()), c.candidates) << c.words;
}

}  // namespace
