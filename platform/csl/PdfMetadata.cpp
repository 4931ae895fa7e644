/*
 * Builds the pieces of document information a PDF carries: text strings in UTF-16BE hex, dates in
 * PDF and XMP form, the Info dictionary and the XMP packet. Both string encoders first decode the
 * UTF-8 input with CodePoints, which replaces bad bytes, so neither output can hold an invalid
 * sequence. Times are in seconds and formatted as UTC.
 */
#include "platform/csl/PdfMetadata.h"

#include <ctime>
#include <vector>

namespace csl {

namespace {

constexpr char kProducer[] = "kyvcsl";
constexpr char32_t kReplacement = 0xFFFD;

// The code points of UTF-8 text; a byte that starts no valid sequence becomes U+FFFD.
std::vector<char32_t> CodePoints(std::string_view text)
{
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte fixes the length, and bytes 0x80 to 0xC1 and from 0xF5 up start no
        // sequence and get length 0. For example, C3 A9 has lead C3, length 2, and point (0x03 <<
        // 6) | 0x29 = U+00E9.
        const int length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                               : lead >= 0xF0 && lead < 0xF5                ? 4
                                                                                            : 0;
        char32_t point = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + size_t(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            valid = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points beyond Unicode are not text.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && point >= least[length] && point <= 0x10FFFF && !(point >= 0xD800 && point < 0xE000);
        points.push_back(valid ? point : kReplacement);
        // An invalid sequence consumes only its lead byte, so the bytes after it are tried again
        // as starts. The overlong E0 80 80 decodes to 0, below 0x800, and yields three U+FFFD.
        i += valid ? size_t(length) : 1;
    }
    return points;
}

void AppendUtf8(std::string& out, char32_t point)
{
    if (point < 0x80) {
        out += char(point);
    } else if (point < 0x800) {
        out += char(0xC0 | (point >> 6));
        out += char(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += char(0xE0 | (point >> 12));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    } else {
        out += char(0xF0 | (point >> 18));
        out += char(0x80 | ((point >> 12) & 0x3F));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    }
}

// Text for an XML element: escaped, and without the control characters XML 1.0 has no place for.
std::string XmlText(std::string_view utf8)
{
    std::string out;
    for (char32_t point : CodePoints(utf8)) {
        switch (point) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        // Quotes need no escape in element text. Control characters other than tab, newline and
        // carriage return become spaces.
        default: AppendUtf8(out, point < 0x20 && point != '\t' && point != '\n' && point != '\r' ? ' ' : point);
        }
    }
    return out;
}

std::tm UtcTime(int64_t time)
{
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm utc{};
    // gmtime_r writes into the caller's struct instead of shared storage, which matters since
    // conversions may run on several threads.
    gmtime_r(&seconds, &utc);
    return utc;
}

std::string Formatted(int64_t time, const char* format)
{
    const std::tm utc = UtcTime(time);
    char text[32];
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

}  // namespace

std::string PdfTextString(std::string_view utf8)
{
    static const char hex[] = "0123456789ABCDEF";
    // The FEFF prefix marks UTF-16BE, and each unit is four hex digits. For example, U+1F600 minus
    // 0x10000 is 0xF600, which gives D83D and then DE00.
    std::string out = "<FEFF";
    const auto unit = [&](unsigned value) {
        for (int shift = 12; shift >= 0; shift -= 4) out += hex[(value >> shift) & 0xF];
    };
    for (char32_t point : CodePoints(utf8)) {
        if (point < 0x10000) {
            unit(point);
        } else {
            point -= 0x10000;
            unit(0xD800 | (point >> 10));
            unit(0xDC00 | (point & 0x3FF));
        }
    }
    return out + ">";
}

std::string PdfDate(int64_t time)
{
    // The format is fourteen digits of UTC time and then Z, which fits the 32-byte buffer in
    // Formatted.
    return Formatted(time, "D:%Y%m%d%H%M%SZ");
}

std::string InfoDictionary(const DocumentInfo& info)
{
    // The producer goes in as a literal string and the title as a hex text string, so neither
    // needs escaping.
    return "<< /Title " + PdfTextString(info.title) + " /Producer (" + kProducer + ") /CreationDate (" +
           PdfDate(info.creationTime) + ") >>";
}

std::string XmpPacket(const DocumentInfo& info)
{
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
           "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
           " xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
           "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
           XmlText(info.title) +
           "</rdf:li></rdf:Alt></dc:title>\n"
           "<pdf:Producer>" +
           std::string(kProducer) +
           "</pdf:Producer>\n"
           "<xmp:CreateDate>" +
           Formatted(info.creationTime, "%Y-%m-%dT%H:%M:%SZ") +
           "</xmp:CreateDate>\n"
           "</rdf:Description>\n"
           "</rdf:RDF>\n"
           "</x:xmpmeta>\n"
           "<?xpacket end=\"w\"?>";
}

}  // namespace csl
