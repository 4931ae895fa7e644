// `fetchbin info` through the built program, and what it says of files that are not plug-ins.
#include <gtest/gtest.h>

#include "Program.h"

namespace {

// Both joins stdout and stderr so that a failure shows everything the run printed.
std::string Both(const Result& r) { return r.out + r.err; }

TEST(FetchbinInfo, PrintsThePluginRecord)
{
    const Result run = RunFetchbin({"info"});
    ASSERT_EQ(run.status, 0) << Both(run);
    // Each line is matched whole, with its label padding and trailing newline, so a change in
    // column alignment fails the test.
    for (const char* line : {"Name:               TIFF\n", "Version:            1.0.0.1\n",
                             "Identifier:         KYV.TIFF.1\n", "Extensions:         .tiff\n",
                             "Required features:  GA2_FETCHBINS\n", "Input formats:      TIFF\n",
                             "Server features:    GA2_FETCHBINS, FB_TIFF_FILTER\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "in\n" << run.out;
}

TEST(FetchbinInfo, ExplicitPlugin)
{
    // The plug-in path is built from the FB_PLUGIN_DIR environment variable, which the test run
    // has to set.
    const std::string plugin = std::string(std::getenv("FB_PLUGIN_DIR")) + "/libfbtiff.so";
    const Result run = RunFetchbin({"info", "--plugin", plugin});
    EXPECT_EQ(run.status, 0) << Both(run);
    EXPECT_NE(run.out.find("Plug-in:            " + plugin), std::string::npos) << run.out;
}

TEST(FetchbinInfo, WhatIsNotAPlugin)
{
    const std::string build = BuildDir().string();
    struct Case {
        std::vector<std::string> arguments;
        const char* reason;
    } cases[] = {
        {{"info", "--plugin", "/nonexistent/libfbtiff.so"}, "No such file"},
        {{"info", "--plugin", build + "/libDivoza.so"}, "InitializePlugin"},  // a library, not a plug-in
        {{"info", "--plugin", build + "/CMakeCache.txt"}, "cannot use the plug-in"},
        {{"info", "--plugin", build}, "cannot use the plug-in"},
        {{}, "Usage: fetchbin COMMAND"},
        {{"info", "--plugin"}, "option --plugin needs a value"},
        {{"convert"}, "unknown command 'convert' (valid: info, run, init, settings, watch, help)"},
    };
    // Every case, including an empty argument list, must exit with status 2 and name its reason on
    // stderr.
    for (const Case& c : cases) {
        const Result run = RunFetchbin(c.arguments);
        EXPECT_EQ(run.status, 2) << Both(run);
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << Both(run);
    }
}

}  // namespace
