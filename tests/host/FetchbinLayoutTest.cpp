/*
 * Checks IsOwnEntry, which tells a fetchbin's own entries apart from jobs. Own entries include its
 * configuration, its work folders, hidden and partial-download names, and the empty name. Matching
 * is case-sensitive: "folder.cfg" is a job. An output folder configured outside the bin is not an
 * own name.
 */
#include <gtest/gtest.h>

#include "host/config/FetchbinLayout.h"
#include "TempFolder.h"

namespace {

TEST(IsOwnEntry, KeepsTheFetchbinsOwnThingsOutOfJobs)
{
    TempFolder t;
    FetchbinLayout layout = DefaultLayout(t.Path());
    layout.output = t / "Printed";
    for (const char* own : {"Folder.cfg", "ServerCapabilities.xml", "Work", "Fail", "Done", "Printed", ".hidden",
                            "scan.tif.part", "scan.tif~", "~$scan.tif", "x.crdownload", "copy.tmp", ""})
        EXPECT_TRUE(IsOwnEntry(layout, own)) << own;
    for (const char* job : {"scan.tif", "Scans", "Work.tif", "folder.cfg", "Scan é.tiff", "part"})
        EXPECT_FALSE(IsOwnEntry(layout, job)) << job;
}

TEST(IsOwnEntry, FoldersConfiguredElsewhereAreNotOwnNames)
{
    TempFolder t;
    FetchbinLayout layout = DefaultLayout(t / "bin");
    layout.output = t / "elsewhere/Results";
    EXPECT_FALSE(IsOwnEntry(layout, "Results"));
    EXPECT_TRUE(IsOwnEntry(layout, "Done"));
}

}  // namespace
