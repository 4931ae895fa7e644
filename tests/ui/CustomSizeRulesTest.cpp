// The custom page size dialog's edit rules and dimension check: plain functions.
#include <gtest/gtest.h>

#include "ui/CustomPageSizeDlg.h"
#include "ui/CustomSizeEditRules.h"

TEST(CustomSizeEditRulesTest, KeystrokesThatWouldSpoilTheNumberAreUndone)
{
    const struct {
        const char* separator;
        const char* text;      // after the keystroke
        long caret;            // after the keystroke
        const char* accepted;  // last accepted text before
        const char* expectedText;
        long expectedCaret;
        const char* expectedAccepted;
    } cases[] = {
        {".", "8.5a", 4, "8.5", "8.5", 3, "8.5"},          // a letter goes, the caret stays
        {".", "x8.50", 1, "", "8.50", 0, ""},
        {".", "8..50", 3, "8.50", "8.50", 2, "8.50"},      // a second separator goes
        {".", "8.501", 5, "8.50", "8.50", 4, "8.50"},      // a third decimal goes
        {".", "8.5", 3, "8.", "8.5", 3, "8.5"},            // accepted
        {".", "14", 2, "1", "1", 1, "1"},                  // above the maximum: the last accepted
        {".", "513.00", 1, "", "", 0, ""},                 // ... empty before any keystroke
        {".", "13.01", 5, "13.0", "13.0", 4, "13.0"},
        {".", "13.00", 5, "13.0", "13.00", 5, "13.00"},    // the maximum itself is accepted
        {".", "8.0", 2, "8.50", "8.0", 2, "8.50"},         // after a deletion the caret is past a
                                                           // separator: nothing to check
        {".", "", 0, "8", "", 0, "8"},                     // an emptied field stays empty
        {",", "8,5", 3, "8,", "8,5", 3, "8,5"},
        {",", "8.5", 2, "8", "85", 1, "8"},                // "." is not this user's separator
        {",", "12,5", 4, "12,", "12,5", 4, "12,5"},
        {",", "8,,5", 3, "8,5", "8,5", 2, "8,5"},
        // Pastes are cut back to digits, one separator and two decimals.
        {".", "8.50ab1", 7, "8.50", "8.50", 4, "8.50"},
        {".", "1.2.3", 5, "", "1.2", 3, "1.2"},
        {".", "1x2", 3, "", "12", 2, "12"},
        {".", "9x9", 3, "1", "1", 1, "1"},                 // cut back to 99, above the maximum
    };
    for (const auto& c : cases) {
        wxString accepted = c.accepted;
        const FieldEdit edit = ApplyEditRules(c.text, c.caret, c.separator, 13, accepted);
        EXPECT_EQ(edit.text, c.expectedText) << c.text;
        EXPECT_EQ(edit.insertionPoint, c.expectedCaret) << c.text;
        EXPECT_EQ(edit.replaced, edit.text != c.text) << c.text;
        EXPECT_EQ(accepted, c.expectedAccepted) << c.text;
    }
}

TEST(CustomSizeEditRulesTest, ACaretOutsideTheTextChangesNothing)
{
    wxString accepted = "1";
    const FieldEdit edit = ApplyEditRules("12", 7, ".", 13, accepted);
    EXPECT_EQ(edit.text, "12");
    EXPECT_FALSE(edit.replaced);
    EXPECT_EQ(accepted, "1");
}

TEST(CustomSizeCheckTest, RangeAndPrintableMinimum)
{
    const struct {
        double value, minimum, maximum;
        DimensionCheck expected;
    } cases[] = {
        {0.09, 1, 13, DimensionCheck::OutOfRange},
        {0, 1, 13, DimensionCheck::OutOfRange},
        {0.1, 1, 13, DimensionCheck::Accepted},        // exactly the smallest size: no message
        {0.5, 1, 13, DimensionCheck::BelowPrintableMinimum},
        {1, 1, 13, DimensionCheck::Accepted},
        {13, 1, 13, DimensionCheck::Accepted},
        {13.01, 1, 13, DimensionCheck::OutOfRange},
        {10, 10, 5, DimensionCheck::OutOfRange},       // limits the wrong way round
        {4, 10, 5, DimensionCheck::BelowPrintableMinimum},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckDimension(c.value, c.minimum, c.maximum), c.expected) << c.value;
}
