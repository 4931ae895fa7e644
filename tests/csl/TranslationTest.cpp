// Where kyvcsl looks for its catalogues, from the folder the library was loaded from: the build
// tree's locale/ beside it, else the installed tree's share/locale.
#include "platform/csl/Translation.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "tests/csl/TiffFixture.h"

namespace fs = std::filesystem;

namespace {

TEST(Translation, CataloguesBesideTheLibraryOrInTheInstalledTree)
{
    csltest::TempDir dir;
    fs::create_directories(dir.File("build/locale"));
    fs::create_directories(dir.File("usr/lib/fetchbin"));
    EXPECT_EQ(csl::CatalogueFolderFor(dir.File("build")), dir.File("build/locale"));
    EXPECT_EQ(csl::CatalogueFolderFor(dir.File("usr/lib/fetchbin")), dir.File("usr/share/locale"));
    EXPECT_EQ(csl::CatalogueFolderFor(""), "");
}

// Without a catalogue for the caller's language, the English text, formats and plurals included.
TEST(Translation, EnglishWithoutACatalogue)
{
    EXPECT_STREQ(csl::Tr("strip %u is damaged"), "strip %u is damaged");
    EXPECT_EQ(csl::Formatted(csl::TrCount("image %s", "images %s", 2), "1-2"), "images 1-2");
}

}  // namespace
