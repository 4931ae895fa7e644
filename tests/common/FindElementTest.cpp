#include <gtest/gtest.h>
#include <wx/xml/xml.h>

#include "Plugin/common/core/xml/FindElement.h"
#include "tests/common/TestSupport.h"

namespace {

wxString IdOf(const wxXmlNode* node)
{
    return node ? node->GetAttribute("id", "<no id>") : wxString("<none>");
}

}  // namespace

TEST(FindElement, SearchOrder)
{
    struct Case {
        const char* document;
        const char* name;
        bool deep;
        const char* expected;
    } cases[] = {
        // A direct child wins over an earlier hit deeper down.
        {"<r><a><x id='deep'/></a><x id='direct'/></r>", "x", true, "direct"},
        // Inside a subtree, its own direct children come before its subtrees.
        {"<r><a><b><x id='grandchild'/></b><x id='child'/></a></r>", "x", true, "child"},
        // Subtrees are taken in document order.
        {"<r><a><b><x id='first'/></b></a><c><x id='second'/></c></r>", "x", true, "first"},
        {"<r><a><x id='deep'/></a></r>", "x", false, "<none>"},
        {"<r><X id='upper'/></r>", "x", true, "<none>"},
        // The element passed in is never matched itself.
        {"<x id='root'><a/></x>", "x", true, "<none>"},
        // Text, comments and CDATA are not elements.
        {"<r>text<!--x--><![CDATA[x]]><a/></r>", "text", true, "<none>"},
    };
    for (const Case& c : cases) {
        auto document = ParseXml(c.document);
        EXPECT_EQ(IdOf(FindElement(document->GetRoot(), c.name, c.deep)), c.expected)
            << c.document << " " << c.name;
    }
}

TEST(FindElement, NullElementFindsNothing)
{
    EXPECT_EQ(FindElement(nullptr, "x", true), nullptr);
}

// The search keeps its own stack: a tree far deeper than any loader accepts must not exhaust the
// call stack. The tree is built and taken apart by hand because the toolkit frees recursively.
TEST(FindElement, DeepTreeDoesNotExhaustTheStack)
{
    constexpr int levels = 200000;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "r");
    wxXmlNode* parent = root;
    for (int i = 0; i < levels; ++i) {
        auto* child = new wxXmlNode(wxXML_ELEMENT_NODE, "a");
        parent->AddChild(child);
        parent = child;
    }
    parent->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "target"));

    EXPECT_EQ(FindElement(root, "target", true), parent->GetChildren());
    EXPECT_EQ(FindElement(root, "missing", true), nullptr);

    for (wxXmlNode* node = root; node;) {
        wxXmlNode* child = node->GetChildren();
        if (child)
            node->RemoveChild(child);
        delete node;
        node = child;
    }
}

TEST(GetElementValue, FirstChildNodeContent)
{
    struct Case {
        const char* document;
        bool found;
        const char* value;
    } cases[] = {
        {"<r><v>text</v></r>", true, "text"},
        {"<r><v> yes </v></r>", true, " yes "},
        {"<r><v><![CDATA[<raw>]]></v></r>", true, "<raw>"},
        {"<r><v><e>inner</e>after</v></r>", true, ""},  // the first child is an element
        {"<r><v/></r>", false, "unchanged"},
        {"<r><v>   </v></r>", false, "unchanged"},  // whitespace alone makes no node
    };
    for (const Case& c : cases) {
        auto document = ParseXml(c.document);
        wxString value = "unchanged";
        EXPECT_EQ(GetElementValue(FindElement(document->GetRoot(), "v", false), value), c.found)
            << c.document;
        EXPECT_EQ(value, c.value) << c.document;
    }
    wxString value = "unchanged";
    EXPECT_FALSE(GetElementValue(nullptr, value));
}
