#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

#include "tests/common/TestSupport.h"

namespace {

struct CommandResult {
    int status;
    std::string output;  // standard output and error together
};

// Runs the built fetchbin with the given arguments (already quoted for the shell).
CommandResult Fetchbin(const std::string& arguments)
{
    const wxString build = TestEnvironment("FB_BUILD_DIR");
    EXPECT_FALSE(build.empty()) << "run under CTest";
    const std::string command = "'" + std::string(build.utf8_str()) + "/fetchbin' " + arguments + " 2>&1";
    CommandResult run{-1, std::string()};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, count);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

TEST(FetchbinInfo, PrintsThePluginRecord)
{
    const CommandResult run = Fetchbin("info");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* line : {"Name:               TIFF\n", "Version:            1.0.0.1\n",
                             "Identifier:         KYV.TIFF.1\n", "Extensions:         .tiff\n",
                             "Required features:  GA2_FETCHBINS\n", "Input formats:      TIFF\n",
                             "Server features:    GA2_FETCHBINS, FB_TIFF_FILTER\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "in\n" << run.output;
}

TEST(FetchbinInfo, ExplicitPlugin)
{
    const std::string plugin = std::string(TestEnvironment("FB_PLUGIN_DIR").utf8_str()) + "/libfbtiff.so";
    const CommandResult run = Fetchbin("info --plugin '" + plugin + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Plug-in:            " + plugin), std::string::npos) << run.output;
}

TEST(FetchbinInfo, WhatIsNotAPlugin)
{
    const std::string build = std::string(TestEnvironment("FB_BUILD_DIR").utf8_str());
    struct Case {
        std::string arguments;
        const char* reason;
    } cases[] = {
        {"info --plugin /nonexistent/libfbtiff.so", "No such file"},
        {"info --plugin '" + build + "/libDivoza.so'", "InitializePlugin"},  // a library, not a plug-in
        {"info --plugin '" + build + "/CMakeCache.txt'", "cannot use the plug-in"},
        {"", "usage: fetchbin info"},
        {"info --plugin", "usage: fetchbin info"},
        {"convert", "usage: fetchbin info"},
    };
    for (const Case& c : cases) {
        const CommandResult run = Fetchbin(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.arguments << "\n" << run.output;
    }
}
