#include <gtest/gtest.h>
#include <thread>
#include <wx/xml/xml.h>

#include "Plugin/common/core/xml/ParsedXml.h"
#include "tests/common/TestSupport.h"

// The readers of one job share one parse of a text; another text, or a file that changed, is
// parsed anew; what does not load is null.
TEST(ParsedXml, TextIsParsedOncePerText)
{
    const auto first = ParsedXmlText("<r><a>1</a></r>");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ParsedXmlText("<r><a>1</a></r>"), first);
    const auto other = ParsedXmlText("<r><a>2</a></r>");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->GetRoot()->GetChildren()->GetNodeContent(), "2");
    EXPECT_EQ(first->GetRoot()->GetChildren()->GetNodeContent(), "1");  // still whole for its holder
    EXPECT_EQ(ParsedXmlText("not xml"), nullptr);
    EXPECT_EQ(ParsedXmlText(""), nullptr);
}

TEST(ParsedXml, FileIsParsedAgainWhenItChanged)
{
    TempFolder folder;
    const wxString path = folder.Write("Folder.cfg", "<Fetchbin><Paths/></Fetchbin>");
    const auto first = ParsedXmlFile(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ParsedXmlFile(path), first);
    folder.Write("Folder.cfg", "<Fetchbin><JobSetting/></Fetchbin>");
    const auto changed = ParsedXmlFile(path);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->GetRoot()->GetChildren()->GetName(), "JobSetting");
    folder.Write("Folder.cfg", "<Fetchbin>");
    EXPECT_EQ(ParsedXmlFile(path), nullptr);
    EXPECT_EQ(ParsedXmlFile(folder.File("missing.cfg")), nullptr);
}

// Each thread parses for itself: a document is never read by two threads at once.
TEST(ParsedXml, ThreadsDoNotShareDocuments)
{
    const wxString text = "<r/>";
    const auto here = ParsedXmlText(text);
    std::shared_ptr<const wxXmlDocument> there;
    std::thread([&] { there = ParsedXmlText(text); }).join();
    ASSERT_NE(there, nullptr);
    EXPECT_NE(there, here);
}
