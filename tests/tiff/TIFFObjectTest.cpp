/*
 * Checks the TIFF filter object the way a host sees it through its FBPlugin base: its fixed
 * identity strings and flags, how it fills the format and feature lists it is handed, and that it
 * makes no panel on its own. It also checks how server capability documents turn on the supported
 * and substrate flags. A flag that one document turns on stays on through later documents, and
 * documents that cannot be read turn nothing on and log nothing.
 */
#include <gtest/gtest.h>

#include "tests/tiff/TestFilter.h"

TEST(TIFFObject, IdentityAndFlags)
{
    TIFF filter;
    FBPlugin& plugin = filter;
    // Each string starts as "old", so the checks show that the getters replace the value rather
    // than append to it.
    wxString version = "old", name = "old", id = "old";
    plugin.GetVersion(version);
    plugin.GetName(name);
    plugin.GetId(id);
    EXPECT_EQ(version, "1.0.0.1");
    EXPECT_EQ(name, "TIFF");
    EXPECT_EQ(id, "KYV.TIFF.1");
    EXPECT_EQ(plugin.QueryIntegerA(), 1);
    EXPECT_TRUE(plugin.QueryFlagA());
    EXPECT_EQ(plugin.QueryFlagB(), 0);
    EXPECT_FALSE(plugin.IsMergeEnabled());

    // Both lists start with an entry. The filter puts "TIFF" ahead of the existing "PDF" and
    // empties the second list.
    wxArrayString formats, second;
    formats.push_back("PDF");
    second.push_back("x");
    plugin.GetInputFormats(formats, second);
    EXPECT_EQ(formats, Strings({"TIFF", "PDF"}));
    EXPECT_TRUE(second.empty());

    // Unlike the format list, the feature list keeps its existing entry and gets the filter's two
    // features added after it.
    wxArrayString features;
    features.push_back("EXISTING");
    plugin.GetRequiredFeatures(features);
    EXPECT_EQ(features, Strings({"EXISTING", "GA2_FETCHBINS", "FB_TIFF_FILTER"}));
}

TEST(TIFFObject, PanelIsNotThereYet)
{
    TIFF filter;
    // Here the plain filter has had no UsePanel call, which FilterSession makes, and it returns no
    // panel.
    EXPECT_EQ(filter.CreateFilterPanel(nullptr), nullptr);
}

TEST(TIFFObject, ServerCapabilities)
{
    struct Case {
        const char* features;
        bool supported, substrate;
    } cases[] = {
        {"<GA2_FETCHBINS>yes</GA2_FETCHBINS>", true, false},
        {"<GA2_FETCHBINS>True</GA2_FETCHBINS>", false, false},  // strict rule
        {"<GA2_FETCHBINS>no</GA2_FETCHBINS><FB_TIFF_FILTER>ON</FB_TIFF_FILTER>", true, false},
        {"<FB_TIFF_FILTER>2</FB_TIFF_FILTER><SubstrateFamilySupported>Yes</SubstrateFamilySupported>", true, true},
        {"<SubstrateFamilySupported>1</SubstrateFamilySupported>", false, true},
        {"", false, false},
    };
    // Each case needs a new filter, because flags only ever get set and an earlier case's grant
    // would carry into the next.
    for (const Case& c : cases) {
        TIFF filter;
        // Every document gets a root element added around it, and the call returns 0 even when
        // nothing is granted.
        EXPECT_EQ(filter.SetServerCapabilities(wxString("<Server>") + c.features + "</Server>"), 0);
        EXPECT_EQ(filter.IsSupported(), c.supported) << c.features;
        EXPECT_EQ(filter.HasSubstrateFamily(), c.substrate) << c.features;
    }
}

// A later document that does not say so does not take back what an earlier one granted.
TEST(TIFFObject, CapabilityFlagsAreOnlySet)
{
    TIFF filter;
    filter.SetServerCapabilities("<S><GA2_FETCHBINS>1</GA2_FETCHBINS><SubstrateFamilySupported>on</SubstrateFamilySupported></S>");
    // A "0" here does not clear the grant from the first document, and the empty and non-XML
    // documents that follow clear nothing either.
    filter.SetServerCapabilities("<S><GA2_FETCHBINS>0</GA2_FETCHBINS></S>");
    filter.SetServerCapabilities("");
    filter.SetServerCapabilities("not xml");
    EXPECT_TRUE(filter.IsSupported());
    EXPECT_TRUE(filter.HasSubstrateFamily());
}

// Documents that are empty, not XML or nested past the loader's limit grant nothing and log
// nothing.
TEST(TIFFObject, BadCapabilityDocuments)
{
    wxString deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    // The granting element sits under the deepest nesting, so support could only be turned on if
    // the loader read that far.
    deep += "<GA2_FETCHBINS>yes</GA2_FETCHBINS>";
    for (int i = 0; i < 100000; ++i)
        deep += "</a>";
    CountingLog log;
    // The third text is not well-formed, because its inner element is never closed.
    for (const wxString& text : {wxString(), wxString("not xml"), wxString("<S><GA2_FETCHBINS>yes</S>"), deep}) {
        TIFF filter;
        EXPECT_EQ(filter.SetServerCapabilities(text), 0);
        EXPECT_FALSE(filter.IsSupported());
    }
    // Flushing makes any buffered log messages reach the counter before it is read.
    wxLog::FlushActive();
    EXPECT_EQ(log.count, 0);
}
