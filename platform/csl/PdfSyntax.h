// Just enough PDF syntax to read back the tail that kyvcsl wrote: the trailer, one cross-reference
// section, and the dictionaries of the catalog and the page tree.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace csl {

struct PdfValue {
    enum Kind { Null, Integer, Reference, Name, Array, Dictionary, Other } kind = Null;
    int64_t number = 0;  // Integer, or the object number of a Reference
    std::string name;
    std::vector<PdfValue> items;
    std::map<std::string, PdfValue> entries;
};

// Parses the dictionary that starts at the first "<<" of text; throws CslError(OutputFailed)
// when there is none or it is malformed.
PdfValue ParseDictionary(std::string_view text);

// Entries of a classic cross-reference section starting with "xref": object number -> offset of
// the objects in use. *trailerAt receives the position of "trailer".
std::map<int64_t, uint64_t> ParseXrefSection(std::string_view text, size_t* trailerAt);

// The offset after the last "startxref" of the file's tail.
uint64_t ParseStartXref(std::string_view tail);

}  // namespace csl
