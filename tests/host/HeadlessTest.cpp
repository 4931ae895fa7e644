// Every command but `settings` runs without the window toolkit: the libraries the dynamic loader
// opens (LD_DEBUG=files) hold no GTK and no wx window library, so a print server without a display
// or GTK converts, and a conversion does not pay for loading them.
#include <gtest/gtest.h>

#include <regex>

#include "Program.h"
#include "TempFolder.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::vector<std::string> kTrace{"LD_DEBUG=files"};

// The libraries of the window toolkit that the loader's trace names.
std::vector<std::string> WindowLibraries(const std::string& trace)
{
    static const std::regex file(R"(file=(\S*(libgtk|libgdk|libwx_gtk|libX11)\S*))");
    std::vector<std::string> found;
    for (std::sregex_iterator it(trace.begin(), trace.end(), file), end; it != end; ++it)
        found.push_back((*it)[1]);
    return found;
}

fs::path Sample(const std::string& name) { return SourceDir() / "samples" / name; }

TEST(Headless, InfoRunAndInitLoadNoWindowLibrary)
{
    TempFolder t;
    const std::vector<std::vector<std::string>> commands{
        {"info"},
        {"run", "--quiet", "--out", (t / "out").string(), Sample("bilevel-a4-g4.tif").string()},
        {"run", "--quiet", "--output", "ps", "--out", (t / "out").string(), Sample("multipage-scan.tif").string()},
        {"init", (t / "bin").string()},
    };
    for (const auto& command : commands) {
        const Result r = RunFetchbin(command, kTrace);
        EXPECT_EQ(r.status, 0) << command[0] << "\n" << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
        EXPECT_NE(r.err.find("file=libwx_baseu"), std::string::npos) << command[0] << ": no loader trace";
        EXPECT_EQ(WindowLibraries(r.err), std::vector<std::string>{}) << command[0];
    }
}

TEST(Headless, WatchConvertsWithoutWindowLibrary)
{
    TempFolder t;
    const fs::path bin = t / "bin";
    ASSERT_EQ(RunFetchbin({"init", bin.string()}).status, 0);
    Process watch({Fetchbin().string(), "watch", "--settle", "200", bin.string()}, kTrace);
    ASSERT_TRUE(watch.WaitForOutput("watching", 10s)) << watch.Err();
    fs::copy_file(Sample("greyscale-lzw.tif"), bin / "scan.tif");
    EXPECT_TRUE(watch.WaitForOutput("scan.tif done", 60s)) << watch.Err();
    watch.Signal(SIGTERM);
    EXPECT_EQ(watch.Wait(), 0);
    EXPECT_TRUE(fs::exists(bin / "Done/scan.pdf"));
    EXPECT_EQ(WindowLibraries(watch.Err()), std::vector<std::string>{});
}

// The check sees the toolkit where it is loaded: `settings` loads it, and without a display
// says so.
TEST(Headless, SettingsLoadsTheWindowToolkit)
{
    TempFolder t;
    ASSERT_EQ(RunFetchbin({"init", (t / "bin").string()}).status, 0);
    std::vector<std::string> env = kTrace;
    env.insert(env.end(), {"DISPLAY=", "WAYLAND_DISPLAY="});
    const Result r = RunFetchbin({"settings", (t / "bin").string()}, env);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("settings needs a display"), std::string::npos);
    EXPECT_NE(WindowLibraries(r.err), std::vector<std::string>{});
}

}  // namespace
