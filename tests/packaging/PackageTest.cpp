// The Debian packages as a print server receives them: built from this build tree, unpacked into a
// temporary root (dpkg-deb -x), and used from there.
#include <gtest/gtest.h>

#include "Program.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::string Field(const fs::path& deb, const std::string& field)
{
    return RunProgram({"/usr/bin/dpkg-deb", "--field", deb.string(), field}).out;
}

TEST(Package, ServerPackageConvertsFromAnUnpackedRootWithoutGtk)
{
    TempFolder t;
    const Result built = RunProgram({FB_CPACK, "-G", "DEB", "--config", (BuildDir() / "CPackConfig.cmake").string(),
                                     "-B", (t / "packages").string()});
    ASSERT_EQ(built.status, 0) << built.out << built.err;
    const fs::path server = t / "packages/fetchbin_1.0.0.1_amd64.deb";
    const fs::path settings = t / "packages/fetchbin-settings_1.0.0.1_amd64.deb";
    ASSERT_TRUE(fs::exists(server)) << built.out;
    ASSERT_TRUE(fs::exists(settings)) << built.out;

    // The dependencies are computed from the binaries: the server's hold libtiff and no GTK.
    const std::string depends = Field(server, "Depends");
    EXPECT_NE(depends.find("libtiff"), std::string::npos) << depends;
    EXPECT_EQ(depends.find("gtk"), std::string::npos) << depends;
    const std::string settingsDepends = Field(settings, "Depends");
    EXPECT_NE(settingsDepends.find("fetchbin (= 1.0.0.1)"), std::string::npos) << settingsDepends;
    EXPECT_NE(settingsDepends.find("libwxgtk"), std::string::npos) << settingsDepends;

    const fs::path root = t / "root";
    ASSERT_EQ(RunProgram({"/usr/bin/dpkg-deb", "-x", server.string(), root.string()}).status, 0);
    for (const char* file : {"usr/bin/fetchbin", "usr/lib/fetchbin/plugins/libfbtiff.so", "usr/lib/fetchbin/libkyvcsl.so",
                             "usr/lib/fetchbin/libFBServices.so", "usr/share/locale/en/LC_MESSAGES/fbtiff.mo",
                             "usr/share/locale/de/LC_MESSAGES/fetchbin.mo", "usr/share/locale/fr/LC_MESSAGES/kyvcsl.mo",
                             "usr/share/fetchbin/server.xml", "usr/share/man/man1/fetchbin.1.gz",
                             "usr/share/bash-completion/completions/fetchbin", "lib/systemd/system/fetchbin-watch@.service"})
        EXPECT_TRUE(fs::is_regular_file(root / file)) << file;
    for (const char* file : {"usr/lib/fetchbin/plugins/libfbtiff_panel.so", "usr/lib/fetchbin/libDivoza.so",
                             "usr/lib/fetchbin/libfetchbin_settings.so"})
        EXPECT_FALSE(fs::exists(root / file)) << file << " belongs to fetchbin-settings";

    // The unpacked program finds the unpacked plug-in beside it, not the one of the build tree.
    const fs::path fetchbin = root / "usr/bin/fetchbin";
    const std::vector<std::string> env{"LD_LIBRARY_PATH=" + (root / "usr/lib/fetchbin").string()};
    const Result info = RunProgram({fetchbin.string(), "info"}, env);
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Plug-in:            " + (root / "usr/lib/fetchbin/plugins/libfbtiff.so").string()),
              std::string::npos) << info.out;

    const Result run = RunProgram({fetchbin.string(), "run", "--quiet", "--out", (t / "out").string(),
                                   (SourceDir() / "samples/multipage-scan.tif").string()}, env);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(RunProgram({"/usr/bin/qpdf", "--check", (t / "out/multipage-scan.pdf").string()}).status, 0);

    // The imaging library finds its catalogues in the unpacked share/locale, as the program does.
    std::string badStrip = ReadText(SourceDir() / "samples/greyscale-lzw.tif");
    badStrip.replace(10156, 190, std::string(190, '\xff'));  // codes out of the twelfth strip's table
    WriteText(t / "bad-strip.tif", badStrip);
    std::vector<std::string> german = env;
    german.insert(german.end(), {"LANG=C.UTF-8", "LANGUAGE=de"});
    const Result failed = RunProgram({fetchbin.string(), "run", "--out", (t / "out").string(),
                                      (t / "bad-strip.tif").string()}, german);
    EXPECT_NE(failed.out.find("fehlgeschlagen " + (t / "bad-strip.tif").string() +
                              ": bad-strip.tif, Bild 1: Streifen 12 ist beschädigt ("),
              std::string::npos) << failed.out << failed.err;

    // Without the settings package the window says what is missing.
    ASSERT_EQ(RunProgram({fetchbin.string(), "init", (t / "bin").string()}, env).status, 0);
    const Result window = RunProgram({fetchbin.string(), "settings", (t / "bin").string()}, env);
    EXPECT_EQ(window.status, 2);
    EXPECT_NE(window.err.find("fetchbin-settings package"), std::string::npos) << window.err;
}

}  // namespace
