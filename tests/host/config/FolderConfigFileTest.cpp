// A fetchbin's Folder.cfg as the operator's tools see it: a new one readable as any new file is,
// an update that keeps the file's mode and owner, and a server document whose numbers stand on
// lines of their own.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "../TempFolder.h"
#include "../watch/WatchSupport.h"

namespace fs = std::filesystem;

namespace {

// A failed stat is only a non-fatal expectation and returns a zeroed struct.
struct stat StatusOf(const fs::path& path)
{
    struct stat status{};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status;
}

TEST(FolderConfigFile, InitGivesItTheUmasksModeLikeTheServerDocument)
{
    TempFolder t;
    // 0666 with mask 022 gives 0644, and with mask 027 gives 0640.
    for (const mode_t mask : {mode_t(022), mode_t(027)}) {
        const fs::path bin = t / ("bin" + std::to_string(mask));
        // The child inherits this mask. Restoring it right away leaves the test process's own mask
        // unchanged.
        const mode_t saved = umask(mask);
        const Result r = RunFetchbin({"init", bin.string()});
        umask(saved);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(StatusOf(bin / "Folder.cfg").st_mode & 0777, 0666u & ~mask);
        EXPECT_EQ(StatusOf(bin / "Folder.cfg").st_mode & 0777, StatusOf(bin / "ServerCapabilities.xml").st_mode & 0777);
    }
}

TEST(FolderConfigFile, AnUpdateByAJobKeepsModeAndOwner)
{
    TempFolder t;
    const fs::path bin = t / "bin";
    ASSERT_EQ(RunFetchbin({"init", bin.string()}).status, 0);
    const fs::path config = bin / "Folder.cfg";
    const std::string before = ReadText(config);
    // Giving the file to uid and gid 65534 needs root, so the test can be seen to keep another
    // owner.
    ASSERT_EQ(chown(config.c_str(), 65534, 65534), 0) << "the tests run as root";
    ASSERT_EQ(chmod(config.c_str(), 0664), 0);
    // The filter records the page size in the output folder's Folder.cfg.
    const Result r = RunFetchbin({"run", "--quiet", "--out", bin.string(), Sample("greyscale-lzw.tif").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // The file must really have been rewritten, or the checks below would prove nothing.
    ASSERT_NE(ReadText(config), before);
    const struct stat after = StatusOf(config);
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    // The mask 07777 also covers the setuid, setgid and sticky bits.
    EXPECT_EQ(after.st_mode & 07777, 0664u);
}

TEST(FolderConfigFile, NumbersOnLinesOfTheirOwnAreRead)
{
    TempFolder t;
    std::string server = ReadText(Sample("server.xml"));
    // Each number is moved onto a line of its own. For example, <Width>595</Width> becomes
    // <Width>\n      595\n    </Width>.
    for (const std::string element : {"Width", "Height", "Left", "Top", "Right", "Bottom"}) {
        for (size_t at = 0; (at = server.find("<" + element + ">", at)) != std::string::npos; ++at) {
            const size_t value = at + element.size() + 2;
            // The closing tag is padded first, so the insertion point of the value stays valid.
            server.insert(server.find("</" + element + ">", value), "\n    ");
            server.insert(value, "\n      ");
        }
    }
    WriteText(t / "spaced.xml", server);
    for (const auto& [capabilities, out] : {std::pair{(t / "spaced.xml").string(), "spaced"},
                                            std::pair{Sample("server.xml").string(), "plain"}}) {
        const Result r = RunFetchbin({"run", "--quiet", "--capabilities", capabilities, "--paper", "A4", "--fit",
                                      "--printable-area", "--out", (t / out).string(),
                                      Sample("greyscale-lzw.tif").string()});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    const std::string spaced = ReadText(t / "spaced/greyscale-lzw.pdf");
    // A4 at 72 points per inch gives 595 by 842.
    EXPECT_NE(spaced.find("/MediaBox [0 0 595 842]"), std::string::npos);
    // The PDFs are byte for byte the same, so the surrounding whitespace changes none of the
    // numbers read.
    EXPECT_EQ(spaced, ReadText(t / "plain/greyscale-lzw.pdf"));
}

}  // namespace
