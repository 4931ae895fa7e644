/*
 * Checks which paths the TIFF filter takes as input. A name must end in ".tif" or ".tiff" in any
 * letter case, and an opened file must be a regular file whose first four bytes match an accepted
 * header. A path the file-name encoding cannot hold is judged by extension alone and only when the
 * TIFF-output flag is set.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>

#include "tests/common/TestSupport.h"
#include "tests/tiff/TestFilter.h"
#include "tests/tiff/TiffFiles.h"
#include "tiff/InputRecognition.h"

namespace {

const std::string littleEndianHeader("II*\0\x08\0\0\0", 8);
const std::string bigEndianHeader("MM\0*\0\0\0\x08", 8);

}  // namespace

// "fifth.tif" shows that four bytes are enough, while the three-byte and empty files fail. A JPEG
// or text body named ".tif" fails on content.
TEST(IsAcceptedInput, ByExtensionAndHeader)
{
    TempFolder folder;
    WriteTinyTiff(folder.File("little.tif"), false);
    WriteTinyTiff(folder.File("big.tiff"), true);
    WriteTinyTiff(folder.File("capitals.TIF"), false);
    WriteTinyTiff(folder.File("mixed.TiFf"), true);
    WriteTinyTiff(folder.File("other.dat"), false);
    WriteTinyTiff(folder.File("noextension"), false);
    // A bare "tif" has no dot, so it does not count as the extension.
    WriteTinyTiff(folder.File("tif"), false);
    folder.Write("photo.tif", JpegBytes());
    folder.Write("text.tif", "II is not a header\n");
    folder.Write("fifth.tif", std::string("II*\0", 4));  // the fifth byte plays no part
    folder.Write("short.tif", "II*");
    folder.Write("empty.tif", "");
    folder.Write("swapped.tif", std::string("II\0*", 4));
    folder.Write("bigtiff.tif", std::string("II+\0\x08\0\0\0", 8));
    folder.Write("bigtiff-motorola.tif", std::string("MM\0+\0\x08\0\0", 8));
    folder.Write("version-44.tif", std::string("II,\0\x08\0\0\0", 8));
    folder.Write("bigtiff-swapped.tif", std::string("MM+\0\x08\0\0\0", 8));
    // A folder named like a TIFF must be refused.
    ASSERT_TRUE(wxFileName::Mkdir(folder.File("folder.tif")));
    // The dangling link cannot be opened and is refused. The link to little.tif is followed and
    // accepted.
    ASSERT_EQ(symlink("/nonexistent/target.tif", folder.File("dangling.tif").utf8_str()), 0);
    ASSERT_EQ(symlink(folder.File("little.tif").utf8_str(), folder.File("link.tif").utf8_str()), 0);
    ASSERT_EQ(mkfifo(folder.File("pipe.tif").utf8_str(), 0600), 0);  // opening it must not block

    // The table fixes the header variants: both bigtiff files pass, while version-44 and
    // bigtiff-swapped do not.
    struct Case {
        const char* name;
        bool accepted;
    } cases[] = {
        {"little.tif", true}, {"big.tiff", true}, {"capitals.TIF", true}, {"mixed.TiFf", true},
        {"fifth.tif", true}, {"link.tif", true}, {"bigtiff.tif", true}, {"bigtiff-motorola.tif", true},
        {"version-44.tif", false}, {"bigtiff-swapped.tif", false},
        {"other.dat", false}, {"noextension", false}, {"tif", false}, {"photo.tif", false},
        {"text.tif", false}, {"short.tif", false}, {"empty.tif", false}, {"swapped.tif", false},
        {"folder.tif", false}, {"dangling.tif", false}, {"pipe.tif", false}, {"missing.tif", false},
    };
    TIFF filter;
    for (const Case& c : cases) {
        // The filter method and the free function with the TIFF-output flag set must agree on
        // every case.
        EXPECT_EQ(filter.IsAcceptedInput(folder.File(c.name)), c.accepted) << c.name;
        EXPECT_EQ(IsTiffInput(folder.File(c.name), true), c.accepted) << c.name;
    }
}

TEST(IsAcceptedInput, NonAsciiNamesInAUtf8Locale)
{
    ScopedLocale utf8("C.UTF-8");
    ASSERT_TRUE(utf8.Ok());
    TempFolder folder;
    const wxString name = wxString::FromUTF8("Scan \xc3\xa9 \xe6\x97\xa5.tif");
    WriteTinyTiff(folder.File(name), false);
    // The flag is false here, yet the file is accepted. For a path the encoding can hold, the flag
    // plays no part.
    EXPECT_TRUE(IsTiffInput(folder.File(name), false));
}

// A path the 8-bit file-name form cannot hold is never opened: it is taken by its extension,
// and only when the output is TIFF. Latin-1 stands in for a narrow file-name encoding.
TEST(IsAcceptedInput, PathsTheFileNameEncodingCannotHold)
{
    const wxCSConv latin1("ISO-8859-1");
    const wxString unencodable = wxString::FromUTF8("/nonexistent/\xe6\x97\xa5\xe6\x9c\xac.");
    // Precondition: the Latin-1 conversion of this path yields null data, which is what makes the
    // path unencodable.
    ASSERT_FALSE(latin1.cWC2MB(unencodable.wc_str()).data());
    // The folder does not exist, so acceptance rests on the extension alone, in either case and
    // length.
    EXPECT_TRUE(IsTiffInput(unencodable + "TIF", true, latin1));
    EXPECT_TRUE(IsTiffInput(unencodable + "tiff", true, latin1));
    // The same extension with the flag false is refused.
    EXPECT_FALSE(IsTiffInput(unencodable + "tif", false, latin1));
    // A non-TIFF extension is refused even with the flag set.
    EXPECT_FALSE(IsTiffInput(unencodable + "jpg", true, latin1));
    // What the encoding holds is opened and read as usual.
    EXPECT_FALSE(IsTiffInput(wxString::FromUTF8("/nonexistent/caf\xc3\xa9.tif"), true, latin1));
}
