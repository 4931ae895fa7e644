// Adding job settings to a fetchbin's Folder.cfg: only what is missing, only the JobSetting
// section rebuilt, and never a damaged or lost file.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>
#include <wx/xml/xml.h>

#include "Plugin/common/folder/FolderConfigFile.h"
#include "Plugin/common/folder/FolderConfigWriter.h"
#include "Plugin/common/folder/JobSettingsUpdate.h"
#include "FolderFiles.h"

namespace {

// Keys and values are passed as two parallel wxArrayStrings, matched by position.
wxArrayString List(std::initializer_list<const char*> texts)
{
    wxArrayString list;
    for (const char* text : texts)
        list.push_back(text);
    return list;
}

// A Folder.cfg as the host writes it, with what a rebuild from the record would lose: no
// `Centralized`, an element the readers do not know, a comment.
const char* const handWritten =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Fetchbin name=\"Scans\" server_version=\"5\" Fastkit=\"kit\" Custom=\"kept\">\n"
    "  <!--kept as well-->\n"
    "  <Paths>\n"
    "    <Fetchbin path=\"/scans\"/>\n"
    "  </Paths>\n"
    "  <JobSetting>\n"
    "    <KEYVALUE Key=\"PageSize\" Value=\"A4\" KeyDisplayValue=\"A4\" LocDisplayValue=\"A4\"/>\n"
    "    <KEYVALUE Key=\"Staple\" Value=\"On\" KeyDisplayValue=\"Staple\" LocDisplayValue=\"Agrafer\"/>\n"
    "  </JobSetting>\n"
    "  <Unknown depth=\"1\">\n"
    "    <Child>text</Child>\n"
    "  </Unknown>\n"
    "</Fetchbin>\n";

// Each test uses a fresh TempFolder, so the Names checks see only the files that test wrote.
class JobSettingsUpdate : public testing::Test {
protected:
    TempFolder folder;
    const std::string path = In(folder, "Folder.cfg");
};

TEST_F(JobSettingsUpdate, AKeyPresentInAnyCaseAddsNothing)
{
    WriteText(path, handWritten);
    // Keys match regardless of case and trailing spaces, so nothing is added: the result is 0, the
    // bytes are unchanged and no temporary file remains.
    EXPECT_EQ(AddMissingJobSettings(folder.Path(), List({"pagesize", "STAPLE  "}), List({"Letter", "Off"})), 0);
    EXPECT_EQ(ReadText(path), handWritten);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"Folder.cfg"});
}

TEST_F(JobSettingsUpdate, ANewKeyRebuildsOnlyTheJobSetting)
{
    WriteText(path, handWritten);
    // "customPAGEsize" repeats the first key and is dropped along with its value. PageSize already
    // exists. The new key is stored without its trailing space.
    AddMissingJobSettings(folder.Path(), List({"CustomPageSize ", "PageSize", "customPAGEsize"}),
                          List({"612.000000 792.000000", "Letter", "ignored"}));
    // One value fills all three value attributes. Everything outside JobSetting stays byte for
    // byte as it was, including the Custom attribute, the comment and Unknown, which rebuilding
    // from the record would lose. In this output the keys come out in alphabetical order.
    EXPECT_EQ(ReadText(path),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Fetchbin name=\"Scans\" server_version=\"5\" Fastkit=\"kit\" Custom=\"kept\">\n"
              "  <!--kept as well-->\n"
              "  <Paths>\n"
              "    <Fetchbin path=\"/scans\"/>\n"
              "  </Paths>\n"
              "  <JobSetting>\n"
              "    <KEYVALUE Key=\"CustomPageSize\" Value=\"612.000000 792.000000\" "
              "KeyDisplayValue=\"612.000000 792.000000\" LocDisplayValue=\"612.000000 792.000000\"/>\n"
              "    <KEYVALUE Key=\"PageSize\" Value=\"A4\" KeyDisplayValue=\"A4\" LocDisplayValue=\"A4\"/>\n"
              "    <KEYVALUE Key=\"Staple\" Value=\"On\" KeyDisplayValue=\"Staple\" LocDisplayValue=\"Agrafer\"/>\n"
              "  </JobSetting>\n"
              "  <Unknown depth=\"1\">\n"
              "    <Child>text</Child>\n"
              "  </Unknown>\n"
              "</Fetchbin>\n");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"Folder.cfg"});
}

TEST_F(JobSettingsUpdate, AFileWithoutJobSettingGetsOneAfterItsPaths)
{
    // The new JobSetting goes right after Paths and before ImposeSetting. The file is written back
    // with a declaration and indentation that the input did not have.
    WriteText(path, "<Fetchbin><InputFormatsSummary/><Paths/><ImposeSetting/></Fetchbin>");
    AddMissingJobSettings(folder.Path(), List({"PageSize"}), List({"A4"}));
    EXPECT_EQ(ReadText(path),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Fetchbin>\n"
              "  <InputFormatsSummary/>\n"
              "  <Paths/>\n"
              "  <JobSetting>\n"
              "    <KEYVALUE Key=\"PageSize\" Value=\"A4\" KeyDisplayValue=\"A4\" LocDisplayValue=\"A4\"/>\n"
              "  </JobSetting>\n"
              "  <ImposeSetting/>\n"
              "</Fetchbin>\n");
}

TEST_F(JobSettingsUpdate, FilesThatDoNotLoadAreLeftAlone)
{
    // Empty text, text that is not XML, unclosed tags and a bare declaration all leave the file
    // unchanged and no other file behind.
    for (const std::string& text : {std::string(), std::string("not xml"),
                                     std::string("<Fetchbin><JobSetting>"), std::string("<?xml version=\"1.0\"?>")}) {
        WriteText(path, text);
        AddMissingJobSettings(folder.Path(), List({"PageSize"}), List({"A4"}));
        EXPECT_EQ(ReadText(path), text);
        EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"Folder.cfg"}) << text;
    }
}

// A value that XML cannot carry (a control character that reached a setting) would make the
// rewritten file unreadable; the file stays as it was instead.
TEST_F(JobSettingsUpdate, AValueXmlCannotHoldLeavesTheFileAsItWas)
{
    WriteText(path, handWritten);
    // A C0 control character, an escape sequence and U+FFFE cannot appear in XML 1.0 text.
    // wxArrayString(1, &value) builds a one-element list.
    for (const wxString& value : {wxString("A4\x01"), wxString("Letter\x1b[0m"), wxString(wxUniChar(0xFFFE))}) {
        AddMissingJobSettings(folder.Path(), List({"CustomPageSize"}), wxArrayString(1, &value));
        EXPECT_EQ(ReadText(path), handWritten);
        EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"Folder.cfg"});
    }
}

TEST_F(JobSettingsUpdate, AFolderWithoutFolderCfgGetsNone)
{
    // No Folder.cfg is created in a folder that lacks one, and a plain file or a missing path
    // passed as the folder is left alone.
    AddMissingJobSettings(folder.Path(), List({"PageSize"}), List({"A4"}));
    EXPECT_TRUE(Names(folder.Path()).empty());
    WriteText(In(folder, "plain"), "a file, not a folder");
    AddMissingJobSettings(In(folder, "plain"), List({"PageSize"}), List({"A4"}));
    AddMissingJobSettings(In(folder, "absent"), List({"PageSize"}), List({"A4"}));
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"plain"});
}

// Writes beyond `limit` bytes fail as on a full disk, for as long as the object lives.
class FileSizeLimit {
public:
    // Lowers the RLIMIT_FSIZE soft limit and ignores SIGXFSZ, so a write past the limit fails with
    // an error instead of killing the test process.
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Restores the saved limit and the previous handler, so later tests can write large files.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

TEST_F(JobSettingsUpdate, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    WriteText(path, handWritten);
    {
        // The 100000-character value is written three times, far beyond 4096 bytes, so the save
        // must fail.
        FileSizeLimit fullDisk(4096);
        AddMissingJobSettings(folder.Path(), List({"Huge"}), List({std::string(100000, 'x').c_str()}));
    }
    EXPECT_EQ(ReadText(path), handWritten);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"Folder.cfg"});

    // Without the limit the same update succeeds: three 100000-character copies exceed 300000
    // bytes.
    AddMissingJobSettings(folder.Path(), List({"Huge"}), List({std::string(100000, 'x').c_str()}));
    EXPECT_GT(ReadText(path).size(), 300000u);
}

TEST_F(JobSettingsUpdate, SavingKeepsThePermissions)
{
    WriteText(path, handWritten);
    // 0640 must survive the save, which a new file created under the default umask would not
    // guarantee.
    chmod(path.c_str(), 0640);
    AddMissingJobSettings(folder.Path(), List({"New"}), List({"1"}));
    struct stat status{};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(JobSettingsUpdate, OnlyTheTopLevelJobSettingIsRebuilt)
{
    // The JobSetting nested inside FilterSetting is not the top-level one: it is left alone, and a
    // new top-level JobSetting is placed after Paths, before FilterSetting.
    const std::string filterSetting = "  <FilterSetting>\n"
                                      "    <KYV.TIFF.1>\n"
                                      "      <UI>\n"
                                      "        <JobSetting>\n"
                                      "          <KEYVALUE Key=\"Inner\" Value=\"kept\"/>\n"
                                      "        </JobSetting>\n"
                                      "      </UI>\n"
                                      "    </KYV.TIFF.1>\n"
                                      "  </FilterSetting>\n";
    WriteText(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Fetchbin>\n  <Paths/>\n" + filterSetting +
                        "</Fetchbin>\n");
    AddMissingJobSettings(folder.Path(), List({"PageSize"}), List({"A4"}));
    EXPECT_EQ(ReadText(path), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Fetchbin>\n  <Paths/>\n"
                              "  <JobSetting>\n"
                              "    <KEYVALUE Key=\"PageSize\" Value=\"A4\" KeyDisplayValue=\"A4\" LocDisplayValue=\"A4\"/>\n"
                              "  </JobSetting>\n" +
                                  filterSetting + "</Fetchbin>\n");
}

TEST_F(JobSettingsUpdate, AnUpdateKeepsTheOwnerAndANewFileTakesTheUmask)
{
    WriteText(path, handWritten);
    // 65534 is used only as an owner id other than root's. Changing the owner needs root, and the
    // mask 07777 checks the special bits as well.
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0) << "the tests run as root";
    chmod(path.c_str(), 0604);
    AddMissingJobSettings(folder.Path(), List({"New"}), List({"1"}));
    struct stat status{};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    EXPECT_NE(ReadText(path).find("Key=\"New\""), std::string::npos);

    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Fetchbin"));
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        const std::string fresh = In(folder, "fresh-" + std::to_string(mask) + ".cfg");
        // A new file gets 0666 minus the umask: 022 gives 0644, 077 gives 0600 and 002 gives 0664.
        const mode_t saved = umask(mask);
        EXPECT_TRUE(SaveFolderConfig(document, fresh));
        umask(saved);
        ASSERT_EQ(stat(fresh.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0666u & ~mask) << mask;
    }
}

// The folder made immutable (root ignores permissions, not this flag): it takes no new file,
// while the file in it stays writable.
class ImmutableFolder {
public:
    // chattr +i stops entries from being created in or removed from the folder. Ok() is false when
    // the command fails, and the test then skips.
    explicit ImmutableFolder(const std::string& folder) : folder_(folder)
    {
        ok_ = std::system(("chattr +i '" + folder_ + "' 2>/dev/null").c_str()) == 0;
    }
    ~ImmutableFolder()
    {
        // The flag is cleared only if it was set, so TempFolder can delete the folder afterwards.
        // locked's inner scope ends before that happens.
        if (ok_)
            [[maybe_unused]] const int ignored = std::system(("chattr -i '" + folder_ + "'").c_str());
    }
    bool Ok() const { return ok_; }

private:
    std::string folder_;
    bool ok_ = false;
};

TEST_F(JobSettingsUpdate, AFolderThatTakesNoNewFileIsSavedInPlace)
{
    WriteText(path, handWritten);
    struct stat before{}, after{};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    {
        ImmutableFolder locked(folder.Path().ToStdString());
        if (!locked.Ok())
            GTEST_SKIP() << "chattr +i is not available here";
        // Shorter than the old text: what followed it must be cut.
        wxXmlDocument document;
        ASSERT_TRUE(LoadFolderConfig(path, document));
        // Removing Unknown makes the new text shorter than the old, so an in-place write must
        // truncate. The file must end exactly in "</Fetchbin>\n", which is 12 bytes.
        wxXmlNode* unknown = document.GetRoot()->GetChildren();
        while (unknown && unknown->GetName() != "Unknown")
            unknown = unknown->GetNext();
        ASSERT_NE(unknown, nullptr);
        document.GetRoot()->RemoveChild(unknown);
        delete unknown;
        wxString why;
        EXPECT_TRUE(SaveFolderConfig(document, path, &why)) << why;
        const std::string shorter = ReadText(path);
        EXPECT_EQ(shorter.find("Unknown"), std::string::npos) << shorter;
        EXPECT_EQ(shorter.rfind("</Fetchbin>\n"), shorter.size() - 12) << shorter;
        AddMissingJobSettings(folder.Path(), List({"New"}), List({"1"}));
    }
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // The same inode shows the save rewrote the existing file instead of renaming a new one into
    // place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_NE(ReadText(path).find("Key=\"New\""), std::string::npos) << ReadText(path);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"Folder.cfg"});
}

TEST_F(JobSettingsUpdate, ALinkedFolderCfgStaysALink)
{
    const std::string real = In(folder, "shared.cfg");
    WriteText(real, handWritten);
    // The link target is relative. After the update, Folder.cfg is still a link and the change
    // lands in shared.cfg.
    std::filesystem::create_symlink("shared.cfg", path);
    AddMissingJobSettings(folder.Path(), List({"New"}), List({"1"}));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_NE(ReadText(real).find("Key=\"New\""), std::string::npos);
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"Folder.cfg", "shared.cfg"}));
}

TEST(FolderConfigSave, AFailedRenameOrFolderLeavesNothingBehind)
{
    TempFolder folder;
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "Fetchbin"));

    WriteText(In(folder, "plain"), "a file");
    // The parent "plain" is a file, so nothing can be created beneath it.
    EXPECT_FALSE(SaveFolderConfig(document, In(folder, "plain/Folder.cfg")));

    // A folder where the file should be: the rename fails, the folder stays.
    std::filesystem::create_directories(In(folder, "Folder.cfg/inside"));
    // A directory stands where the file should go, so the rename fails. Both the directory and
    // "plain" stay, and no temporary file is left.
    EXPECT_FALSE(SaveFolderConfig(document, In(folder, "Folder.cfg")));
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"Folder.cfg", "plain"}));
    EXPECT_EQ(ReadText(In(folder, "plain")), "a file");

    EXPECT_TRUE(SaveFolderConfig(document, In(folder, "new.cfg")));
    // A root with no children is written self-closed after the UTF-8 declaration.
    EXPECT_EQ(ReadText(In(folder, "new.cfg")), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Fetchbin/>\n");
}

}  // namespace
