// Text strings, dates and the XMP packet of a PDF's document information.
#include "platform/csl/PdfMetadata.h"

#include <gtest/gtest.h>

namespace {

using csl::PdfTextString;

TEST(PdfMetadata, TextStringsAreUtf16WithReplacementsForWhatIsNotUtf8)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "<FEFF>"},
        {"A(", "<FEFF00410028>"},
        {"\xC3\xA4", "<FEFF00E4>"},                // ä
        {"\xE2\x82\xAC", "<FEFF20AC>"},            // €
        {"\xF0\x9F\x93\x84", "<FEFFD83DDCC4>"},    // a character beyond the basic plane: a surrogate pair
        {"a\xFFz", "<FEFF0061FFFD007A>"},          // a byte that starts nothing
        {"\xC0\x80", "<FEFFFFFDFFFD>"},            // an overlong zero
        {"\xED\xA0\x80", "<FEFFFFFDFFFDFFFD>"},    // an encoded surrogate
        {"\xE2\x82", "<FEFFFFFDFFFD>"},            // cut short at the end
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(PdfTextString(text), expected) << expected;
}

TEST(PdfMetadata, DatesAreUtc)
{
    EXPECT_EQ(csl::PdfDate(0), "D:19700101000000Z");
    EXPECT_EQ(csl::PdfDate(1700000000), "D:20231114221320Z");
}

TEST(PdfMetadata, TheXmpPacketEscapesTheTitleAndDropsControlCharacters)
{
    const std::string packet = csl::XmpPacket({"R&D <Scans>\x01\xFF", 1700000000});
    EXPECT_NE(packet.find(">R&amp;D &lt;Scans&gt; \xEF\xBF\xBD</rdf:li>"), std::string::npos) << packet;
    EXPECT_NE(packet.find("<xmp:CreateDate>2023-11-14T22:13:20Z</xmp:CreateDate>"), std::string::npos);
    EXPECT_NE(packet.find("<pdf:Producer>kyvcsl</pdf:Producer>"), std::string::npos);
}

}  // namespace
