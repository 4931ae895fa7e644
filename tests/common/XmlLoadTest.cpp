/*
 * Checks the guarded XML loaders. LoadXmlText, LoadXmlBytes and LoadXmlFile must accept only a
 * single well-formed document, within MAX_XML_DEPTH levels of nesting and MAX_XML_BYTES of size.
 * Entities must neither expand without bound nor get round the nesting count, and nothing may be
 * logged. WouldLoadAsXml must agree with LoadXmlBytes. Deep trees are given as text, so the count
 * must refuse them before any tree is built.
 */
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include "Plugin/common/core/xml/XmlLoad.h"
#include "tests/common/TestSupport.h"

namespace {

// Builds levels nested a elements: Nested(2) is "<a><a></a></a>".
std::string Nested(int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text;
}

bool LoadsText(const std::string& text)
{
    wxXmlDocument document;
    return LoadXmlText(wxString::FromUTF8(text.data(), text.size()), document);
}

}  // namespace

TEST(XmlLoad, RejectsWhatIsNotADocument)
{
    for (const char* text : {"", "   ", "not xml", "<a>", "<a></b>", "<!-- only a comment -->",
                             "<?xml version='1.0'?>", "<a/><b/>"}) {
        wxXmlDocument document;
        EXPECT_FALSE(LoadXmlText(text, document)) << text;
        EXPECT_EQ(document.GetRoot(), nullptr) << text;
    }
}

TEST(XmlLoad, NestingLimit)
{
    // Exactly MAX_XML_DEPTH levels loads; one more is refused.
    EXPECT_TRUE(LoadsText(Nested(MAX_XML_DEPTH)));
    EXPECT_FALSE(LoadsText(Nested(MAX_XML_DEPTH + 1)));
    // Deep enough to overflow the stack if the toolkit built or freed the tree.
    EXPECT_FALSE(LoadsText(Nested(1000000)));
}

// A declared encoding that the parser does not know itself must not bypass the level count.
TEST(XmlLoad, NestingLimitHoldsForEveryEncoding)
{
    const std::string declaration = "<?xml version='1.0' encoding='windows-1252'?>";
    wxXmlDocument document;
    // The single byte of the windows-1252 text must come back as its two-byte UTF-8 form, which
    // proves the declared encoding was used.
    const std::string shallow = declaration + "<a>caf\xe9</a>";
    ASSERT_TRUE(LoadXmlBytes(shallow.data(), shallow.size(), document));
    EXPECT_EQ(document.GetRoot()->GetNodeContent(), wxString::FromUTF8("caf\xc3\xa9"));
    const std::string deep = declaration + Nested(MAX_XML_DEPTH + 1);
    EXPECT_FALSE(LoadXmlBytes(deep.data(), deep.size(), document));
}

TEST(XmlLoad, EntitiesCannotNestPastTheLimit)
{
    std::string text = "<!DOCTYPE a [<!ENTITY e '" + Nested(600) + "'>]><a><b>&e;&e;</b></a>";
    EXPECT_TRUE(LoadsText(text));
    // An entity holding MAX_XML_DEPTH levels, used inside a, makes MAX_XML_DEPTH + 1 levels in
    // total, so levels inside entity text are counted too.
    text = "<!DOCTYPE a [<!ENTITY e '" + Nested(MAX_XML_DEPTH) + "'>]><a>&e;</a>";
    EXPECT_FALSE(LoadsText(text));
}

TEST(XmlLoad, EntityExpansionIsBounded)
{
    std::string text = "<!DOCTYPE a [<!ENTITY e0 'laugh'>";
    // Each entity is two copies of the one before, so e29 would be 2^29 copies of the five-letter
    // "laugh": 2,684,354,560 characters.
    for (int i = 1; i < 30; ++i)
        text += "<!ENTITY e" + std::to_string(i) + " '&e" + std::to_string(i - 1) + ";&e" +
                std::to_string(i - 1) + ";'>";
    text += "]><a>&e29;</a>";
    wxXmlDocument document;
    // The load still succeeds; only the expanded content is cut short, here to under 1000
    // characters.
    ASSERT_TRUE(LoadXmlText(text, document));
    EXPECT_LT(document.GetRoot()->GetNodeContent().length(), 1000u);
}

// A document of exactly the limit loads, as text, bytes or file; one byte more is refused.
TEST(XmlLoad, SizeLimit)
{
    std::string text = "<r>";
    while (text.size() < MAX_XML_BYTES - 100)
        text += "<PaperName>A4</PaperName><Width>595</Width>";
    text += std::string(MAX_XML_BYTES - text.size() - 4, ' ') + "</r>";
    ASSERT_EQ(text.size(), MAX_XML_BYTES);
    TempFolder folder;
    wxXmlDocument document;
    EXPECT_TRUE(LoadsText(text));
    EXPECT_TRUE(LoadXmlBytes(text.data(), text.size(), document));
    EXPECT_TRUE(LoadXmlFile(folder.Write("limit.xml", text), document));
    // The space after "<r>" keeps the document well-formed, so only the one extra byte can cause
    // the refusal.
    text.insert(3, " ");
    EXPECT_FALSE(LoadsText(text));
    EXPECT_FALSE(LoadXmlBytes(text.data(), text.size(), document));
    EXPECT_FALSE(LoadXmlFile(folder.Write("beyond.xml", text), document));
}

// Entities that expand past the parser's limit stop the level count early; the rest of the
// document is still counted.
TEST(XmlLoad, NestingLimitHoldsAfterAnEntityBomb)
{
    std::string bomb = "<!DOCTYPE a [<!ENTITY e0 'laugh'>";
    for (int i = 1; i < 30; ++i)
        bomb += "<!ENTITY e" + std::to_string(i) + " '&e" + std::to_string(i - 1) + ";&e" + std::to_string(i - 1) + ";'>";
    bomb += "]>";
    EXPECT_TRUE(LoadsText(bomb + "<a>&e29;" + Nested(10) + "</a>"));
    // MAX_XML_DEPTH nested elements inside a give MAX_XML_DEPTH + 1 levels after the bomb.
    EXPECT_FALSE(LoadsText(bomb + "<a>&e29;" + Nested(MAX_XML_DEPTH) + "</a>"));
}

TEST(XmlLoad, WouldLoadWithoutBuilding)
{
    const struct {
        std::string text;
        bool loads;
    } cases[] = {
        {"<r><a x='1'>text</a></r>", true},
        {"<?xml version='1.0' encoding='UTF-8'?><r/>", true},
        {"<r>&#x41;</r>", true},
        {"<r>\x01</r>", false},  // a control character XML cannot hold
        {"<r><a></r>", false},
        {"", false},
        {Nested(MAX_XML_DEPTH), true},
        {Nested(MAX_XML_DEPTH + 1), false},
    };
    for (const auto& c : cases) {
        wxXmlDocument document;
        // Both calls must give the same answer for every case, including the nesting limit.
        EXPECT_EQ(WouldLoadAsXml(c.text.data(), c.text.size()), c.loads) << c.text.substr(0, 40);
        EXPECT_EQ(LoadXmlBytes(c.text.data(), c.text.size(), document), c.loads) << c.text.substr(0, 40);
    }
}

TEST(XmlLoad, NothingIsLogged)
{
    CountingLog log;
    // 5000 levels exceeds MAX_XML_DEPTH, so this text is refused by the nesting count.
    for (const std::string& text : {std::string("not xml"), std::string("<a>"), Nested(5000)})
        EXPECT_FALSE(LoadsText(text));
    TempFolder folder;
    wxXmlDocument document;
    EXPECT_FALSE(LoadXmlFile(folder.File("missing.xml"), document));
    EXPECT_FALSE(LoadXmlFile(folder.Path(), document));
    // Flushing delivers any buffered messages before they are counted.
    wxLog::FlushActive();
    EXPECT_EQ(log.count, 0);
}

TEST(XmlLoad, Files)
{
    TempFolder folder;
    wxXmlDocument document;
    EXPECT_TRUE(LoadXmlFile(folder.Write("good.xml", "<cfg><UI/></cfg>"), document));
    EXPECT_EQ(document.GetRoot()->GetName(), "cfg");

    EXPECT_FALSE(LoadXmlFile(folder.File("missing.xml"), document));
    // A failed load leaves no root, even after an earlier successful load into the same document.
    EXPECT_EQ(document.GetRoot(), nullptr);
    EXPECT_FALSE(LoadXmlFile(folder.Path(), document));  // a folder
    EXPECT_FALSE(LoadXmlFile(folder.Write("empty.xml", ""), document));
    ASSERT_EQ(symlink("/nonexistent/target.xml", folder.File("dangling.xml").utf8_str()), 0);
    EXPECT_FALSE(LoadXmlFile(folder.File("dangling.xml"), document));
    // Opening a FIFO for reading waits for a writer, so the loader must refuse it without
    // blocking.
    ASSERT_EQ(mkfifo(folder.File("pipe.xml").utf8_str(), 0600), 0);  // must not block
    EXPECT_FALSE(LoadXmlFile(folder.File("pipe.xml"), document));

    // The declared encoding of a file applies.
    EXPECT_TRUE(LoadXmlFile(
        folder.Write("latin1.xml", "<?xml version='1.0' encoding='ISO-8859-1'?><r>\xe9</r>"), document));
    // The ISO-8859-1 byte must come back as its two-byte UTF-8 form.
    EXPECT_EQ(document.GetRoot()->GetNodeContent(), wxString::FromUTF8("\xc3\xa9"));
}

TEST(XmlLoad, NonAsciiFileName)
{
    // Under a UTF-8 locale, the non-ASCII file name is converted as UTF-8 on its way to the file
    // system.
    ScopedLocale utf8("C.UTF-8");
    ASSERT_TRUE(utf8.Ok());
    TempFolder folder;
    wxXmlDocument document;
    EXPECT_TRUE(LoadXmlFile(folder.Write(wxString::FromUTF8("Scan \xc3\xa9.xml"), "<r/>"), document));
}
