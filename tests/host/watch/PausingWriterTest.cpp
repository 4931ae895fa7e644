// A file is not taken while a process still has it open for writing, however long it pauses.
#include <gtest/gtest.h>

#include <fstream>

#include "../TempFolder.h"
#include "WatchSupport.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Writes the first half, pauses well past the settle time, then writes the rest and closes.
TEST(PausingWriter, NeitherAFileNorAFolderIsTakenBeforeTheWriterCloses)
{
    TempFolder t;
    const fs::path bin = t / "bin";
    ASSERT_EQ(RunFetchbin({"init", bin.string()}).status, 0);
    const std::string scan = ReadText(Sample("multipage-scan.tif"));
    const size_t half = scan.size() / 2;
    auto watch = StartWatch(bin, {}, "300");
    ASSERT_TRUE(watch->WaitForOutput("watching", 10s)) << watch->Err();

    fs::create_directories(bin / "Folder");
    std::ofstream file(bin / "scan.tif", std::ios::binary), inner(bin / "Folder/inner.tif", std::ios::binary);
    for (std::ofstream* out : {&file, &inner})
        out->write(scan.data(), std::streamsize(half)).flush();
    std::this_thread::sleep_for(3s);  // ten settle times
    EXPECT_TRUE(fs::exists(bin / "scan.tif")) << watch->Out();
    EXPECT_TRUE(fs::exists(bin / "Folder/inner.tif")) << watch->Out();
    for (std::ofstream* out : {&file, &inner}) {
        out->write(scan.data() + half, std::streamsize(scan.size() - half));
        out->close();
    }

    ASSERT_TRUE(Eventually([&] { return fs::exists(bin / "Done/scan.tif") && fs::exists(bin / "Done/Folder"); }))
        << watch->Out() << watch->Err();
    EXPECT_TRUE(Names(bin / "Fail").empty()) << watch->Out();
    EXPECT_EQ(Names(bin / "Done"), (std::vector<std::string>{"Folder", "inner.pdf", "scan.pdf", "scan.tif"}));
    EXPECT_EQ(ReadText(bin / "Done/scan.tif"), scan);
    EXPECT_EQ(RunProgram({"/usr/bin/qpdf", "--check", (bin / "Done/scan.pdf").string()}).status, 0);
    watch->Signal(SIGTERM);
    EXPECT_EQ(watch->Wait(), 0);
}

}  // namespace
