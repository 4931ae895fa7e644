// The systemd unit that watches a fetchbin, as systemd itself reads it.
#include <gtest/gtest.h>

#include "Program.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

const char* const kSystemdAnalyze = "/usr/bin/systemd-analyze";

// systemd-analyze checks that the command exists: the copy runs the built fetchbin instead of
// the installed one. Warnings (a path that is not absolute, an unknown setting) fail as errors do.
TEST(WatchUnit, VerifiesCleanlyAsTemplateAndInstance)
{
    if (!fs::exists(kSystemdAnalyze))
        GTEST_SKIP() << "systemd-analyze is not installed (scripts/setup test installs systemd)";
    const std::string unit = ReadText(BuildDir() / "packaging/fetchbin-watch@.service");
    ASSERT_FALSE(unit.empty());
    const std::string installed = "ExecStart=/usr/bin/fetchbin watch %f";
    const size_t at = unit.find(installed);
    ASSERT_NE(at, std::string::npos) << unit;
    std::string local = unit;
    local.replace(at, installed.size(), "ExecStart=" + Fetchbin().string() + " watch %f");
    EXPECT_NE(unit.find("ReadWritePaths=%f\n"), std::string::npos);

    TempFolder t;
    WriteText(t / "fetchbin-watch@.service", local);
    for (const char* name : {"fetchbin-watch@.service", "fetchbin-watch@srv-scans.service"}) {
        const Result r = RunProgram({kSystemdAnalyze, "verify", "--man=no", (t / name).string()});
        EXPECT_EQ(r.status, 0) << name << "\n" << r.err;
        EXPECT_EQ(r.err, "") << name;
    }
}

}  // namespace
