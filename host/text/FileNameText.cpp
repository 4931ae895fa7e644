/*
 * Carries file-name bytes that are not valid UTF-8 through wxString unchanged by swapping in a
 * converter that maps them into the private use area. It also shows arbitrary bytes readably.
 */
#include "host/text/FileNameText.h"

#include <cstdio>
#include <cstring>
#include <langinfo.h>
#include <wx/strconv.h>

void KeepFileNameBytes()
{
    const char* codeset = nl_langinfo(CODESET);
    if (std::strcmp(codeset, "UTF-8") != 0 && std::strcmp(codeset, "ANSI_X3.4-1968") != 0)
        return;
    static wxMBConvUTF8 roundTrip(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    wxConvFileName = &roundTrip;
}

namespace {

// The length of the valid UTF-8 sequence at `at`, or 0.
size_t SequenceLength(const std::string& text, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    unsigned long minimum = 0, code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off at the end of the text is escaped rather than read past the string.
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // E0 80 80 decodes to 0, below 0x800, and is rejected as overlong; ED A0 80 decodes to 0xD800
    // and is rejected as a surrogate.
    return code < minimum || code > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

std::string Printable(const std::string& text)
{
    std::string shown;
    for (size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c < 0x7F) {
            shown += char(c);
            ++at;
        } else if (const size_t length = c >= 0x80 ? SequenceLength(text, at) : 0) {
            shown.append(text, at, length);
            at += length;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
            ++at;
        }
    }
    return shown;
}
