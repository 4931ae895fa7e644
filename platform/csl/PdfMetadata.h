// What a PDF says about itself besides its pages: the Info dictionary, the XMP metadata packet
// and the text strings of titles and bookmarks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace csl {

struct DocumentInfo {
    std::string title;         // UTF-8
    int64_t creationTime = 0;  // seconds since 1970-01-01, UTC
};

// A PDF text string of any text: UTF-16BE with its byte order mark, in hex, so that no byte of
// it can be taken for PDF syntax. Bytes that are not UTF-8 become U+FFFD.
std::string PdfTextString(std::string_view utf8);
// "D:20261213070000Z".
std::string PdfDate(int64_t time);
// << /Title ... /Producer ... /CreationDate ... >>
std::string InfoDictionary(const DocumentInfo& info);
// The XMP packet that says the same as the Info dictionary (title, producer, creation date).
std::string XmpPacket(const DocumentInfo& info);

}  // namespace csl
