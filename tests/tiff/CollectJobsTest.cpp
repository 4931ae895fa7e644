/*
 * Checks how the TIFF filter turns a folder, a file list or a supplied folder listing into jobs.
 * The fixture fills a temporary folder with a fixed mix of files. Each test sets the merge flag
 * through job-settings text, calls one collecting method, and compares the jobs and rejected paths
 * with paths built by the same folder helper. With merging on, the accepted files of a folder go
 * into one job named after the folder's last path component plus "(Merged)". With merging off,
 * each file gets its own job named by its file name.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/filename.h>

#include "tests/tiff/TestFilter.h"
#include "tests/tiff/TiffFiles.h"
#include "tiff/JobCollection.h"

namespace {

// Three TIFFs whose names sort differently with and without case, a JPEG and a text file, a
// hidden TIFF and a subfolder holding a TIFF.
class CollectJobs : public testing::Test {
protected:
    // Of these entries only the three visible top-level TIFFs are expected as jobs, and the JPEG
    // and text file as rejected. The hidden TIFF and the subfolder's TIFF appear in neither list.
    void SetUp() override
    {
        WriteTinyTiff(folder.File("b.tif"), false);
        WriteTinyTiff(folder.File("A.tiff"), true);
        WriteTinyTiff(folder.File("c.TIF"), false);
        folder.Write("photo.jpg", JpegBytes());
        folder.Write("notes.txt", "not an image\n");
        WriteTinyTiff(folder.File(".hidden.tif"), false);
        // A fatal assertion here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(wxFileName::Mkdir(folder.File("sub")));
        WriteTinyTiff(folder.File("sub/inner.tif"), false);
    }

    // %d of the bool writes 1 or 0. The settings tests show that the merge flag is taken only from
    // an entry that is exactly "1".
    static void SetMerge(TIFF& filter, bool merge)
    {
        LoadJobSettingsFromText(filter, wxString::Format("<S><UI><COMBINEALLFILES>%d</COMBINEALLFILES></UI></S>", merge));
    }

    // Keeps the order given, so comparing whole arrays also checks the order of collected files.
    wxArrayString Paths(std::initializer_list<const char*> names) const
    {
        wxArrayString paths;
        for (const char* name : names)
            paths.push_back(folder.File(name));
        return paths;
    }

    TempFolder folder;
    // Receives the paths the filter refused. Tests compare it after each call.
    wxArrayString rejected;
    // Jobs list handed to the collecting methods. Its entries are reached through pointers.
    OwnedJobs owned;
};

}  // namespace

TEST_F(CollectJobs, FolderMergedIntoOneJob)
{
    TIFF filter;
    SetMerge(filter, true);
    // 0 even though two files are refused: rejection alone is not reported as an error.
    EXPECT_EQ(filter.CollectJobsFromFolder(folder.Path(), rejected, owned.jobs), 0);
    ASSERT_EQ(owned.jobs.size(), 1u);
    const ReadyToProcessJobInfo& job = *owned.jobs[0];
    EXPECT_EQ(job.filterId, "KYV.TIFF.1");
    // For a folder ending in "x" the name would be "x(Merged)".
    EXPECT_EQ(job.jobName, wxFileName(folder.Path()).GetFullName() + "(Merged)");
    // In name order, ignoring case, whatever order the file system lists them in.
    EXPECT_EQ(job.files, Paths({"A.tiff", "b.tif", "c.TIF"}));
    EXPECT_TRUE(job.extra.empty());
    // The rejected paths come out in name order too: notes.txt before photo.jpg.
    EXPECT_EQ(rejected, Paths({"notes.txt", "photo.jpg"}));
}

TEST_F(CollectJobs, FolderOneJobPerFile)
{
    TIFF filter;
    SetMerge(filter, false);
    EXPECT_EQ(filter.CollectJobsFromFolder(folder.Path(), rejected, owned.jobs), 0);
    // Same case-insensitive order as the merged job, now one job per file.
    ASSERT_EQ(owned.jobs.size(), 3u);
    const char* names[] = {"A.tiff", "b.tif", "c.TIF"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(owned.jobs[i]->filterId, "KYV.TIFF.1");
        // Without merging the name is the bare file name, with no "(Merged)" suffix.
        EXPECT_EQ(owned.jobs[i]->jobName, names[i]);
        EXPECT_EQ(owned.jobs[i]->files, Paths({names[i]}));
    }
    EXPECT_EQ(rejected.size(), 2u);
}

// The name is the text after the last separator. With a trailing "/" that text is empty, so the
// name is just "(Merged)", yet page.tif is still collected.
TEST_F(CollectJobs, MergedNameFromTheLastComponent)
{
    TempFolder parent;
    const wxString scans = parent.File("Scans");
    ASSERT_TRUE(wxFileName::Mkdir(scans));
    WriteTinyTiff(scans + "/page.tif", false);
    struct Case {
        wxString path;
        const char* name;
    } cases[] = {{scans, "Scans(Merged)"}, {scans + "/", "(Merged)"}};
    for (const Case& c : cases) {
        TIFF filter;
        SetMerge(filter, true);
        OwnedJobs jobs;
        EXPECT_EQ(filter.CollectJobsFromFolder(c.path, rejected, jobs.jobs), 0);
        ASSERT_EQ(jobs.jobs.size(), 1u) << c.path.utf8_str();
        EXPECT_EQ(jobs.jobs[0]->jobName, c.name);
        ASSERT_EQ(jobs.jobs[0]->files.size(), 1u);
        // Compared with SameAs rather than as text, since the collected path need not match the
        // built one character for character.
        EXPECT_TRUE(wxFileName(jobs.jobs[0]->files[0]).SameAs(wxFileName(scans + "/page.tif")));
    }
}

// Non-ASCII UTF-8 folder and file names must reach the job name and file list unchanged under a
// UTF-8 locale.
TEST_F(CollectJobs, NonAsciiNamesInAUtf8Locale)
{
    ScopedLocale utf8("C.UTF-8");
    ASSERT_TRUE(utf8.Ok());
    TempFolder parent;
    const wxString scans = parent.File(wxString::FromUTF8("Scans \xc3\xa9t\xc3\xa9"));
    ASSERT_TRUE(wxFileName::Mkdir(scans));
    const wxString page = scans + wxString::FromUTF8("/Scan \xc3\xa9.tif");
    WriteTinyTiff(page, false);
    TIFF filter;
    SetMerge(filter, true);
    EXPECT_EQ(filter.CollectJobsFromFolder(scans, rejected, owned.jobs), 0);
    ASSERT_EQ(owned.jobs.size(), 1u);
    EXPECT_EQ(owned.jobs[0]->jobName, wxString::FromUTF8("Scans \xc3\xa9t\xc3\xa9(Merged)"));
    EXPECT_EQ(owned.jobs[0]->files, wxArrayString(1, page));
    EXPECT_TRUE(rejected.empty());
}

// b.tif holds JPEG bytes and is refused by content. With nothing accepted, not even an empty
// merged job is produced.
TEST_F(CollectJobs, AllRejectedGivesNoJob)
{
    TempFolder other;
    other.Write("a.txt", "text");
    other.Write("b.tif", JpegBytes());
    TIFF filter;
    SetMerge(filter, true);
    EXPECT_EQ(filter.CollectJobsFromFolder(other.Path(), rejected, owned.jobs), 0);
    EXPECT_TRUE(owned.jobs.empty());
    EXPECT_EQ(rejected.size(), 2u);
}

// A folder that does not exist yields 0, no jobs and no rejections.
TEST_F(CollectJobs, MissingFolderGivesNothing)
{
    TIFF filter;
    EXPECT_EQ(filter.CollectJobsFromFolder(folder.File("missing"), rejected, owned.jobs), 0);
    EXPECT_TRUE(owned.jobs.empty());
    EXPECT_TRUE(rejected.empty());
}

// The merge flag is set but ignored here: each accepted file becomes its own job.
TEST_F(CollectJobs, FilesAreAlwaysOneJobEach)
{
    TIFF filter;
    SetMerge(filter, true);
    // Seeded with one entry so the test can see that the call empties this array.
    wxArrayString first = Strings({"cleared"});
    const wxArrayString files = Paths({"c.TIF", "notes.txt", "A.tiff"});
    EXPECT_EQ(filter.CollectJobsFromFiles(files, first, rejected, owned.jobs), 0);
    EXPECT_TRUE(first.empty());
    ASSERT_EQ(owned.jobs.size(), 2u);
    EXPECT_EQ(owned.jobs[0]->jobName, "c.TIF");  // the given order stays
    EXPECT_EQ(owned.jobs[1]->jobName, "A.tiff");
    EXPECT_EQ(rejected, Paths({"notes.txt"}));
}

// The files come from the given list instead of a folder listing, in the list's order. With merge
// on they make one job.
TEST_F(CollectJobs, FolderListKeepsItsOrder)
{
    TIFF filter;
    SetMerge(filter, true);
    wxArrayString list = Paths({"c.TIF", "photo.jpg", "A.tiff"});
    wxArrayString* files = &list;
    EXPECT_EQ(filter.CollectJobsFromFolderList(folder.Path(), rejected, owned.jobs, files), 0);
    ASSERT_EQ(owned.jobs.size(), 1u);
    EXPECT_EQ(owned.jobs[0]->files, Paths({"c.TIF", "A.tiff"}));
    EXPECT_EQ(rejected, Paths({"photo.jpg"}));

    // A null list yields no jobs and still returns 0.
    wxArrayString* none = nullptr;
    OwnedJobs more;
    EXPECT_EQ(filter.CollectJobsFromFolderList(folder.Path(), rejected, more.jobs, none), 0);
    EXPECT_TRUE(more.jobs.empty());
}

// An empty path stops the walk: jobs already appended stay, the merged job is dropped.
TEST_F(CollectJobs, EmptyPathInTheList)
{
    // With merge off, A.tiff's job is appended before the empty entry is reached, so one job
    // remains. With merge on, the merged job is never added.
    for (bool merge : {false, true}) {
        TIFF filter;
        SetMerge(filter, merge);
        wxArrayString list = Paths({"A.tiff", "b.tif"});
        list.Insert(wxString(), 1);
        wxArrayString* files = &list;
        OwnedJobs jobs;
        // The same code is returned and kept as status. The error table maps it to "Input file not
        // found".
        EXPECT_EQ(filter.CollectJobsFromFolderList(folder.Path(), rejected, jobs.jobs, files), -1002);
        EXPECT_EQ(filter.GetStatus(), -1002);
        EXPECT_EQ(jobs.jobs.size(), merge ? 0u : 1u);
    }
}

// Names are compared character by character without case, where '_' sorts before letters and "a10"
// comes before "A2". A case-only tie puts "B" before "b", so the comparator itself must break
// ties.
TEST(FolderListing, SortRule)
{
    wxArrayString names = Strings({"b", "B", "a10", "A2", "a1", "_x", "Zeta", "alpha"});
    names.Sort(CompareFileNames);
    EXPECT_EQ(names, Strings({"_x", "a1", "a10", "A2", "alpha", "B", "b", "Zeta"}));
}
