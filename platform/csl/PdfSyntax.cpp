/*
 * Reads back the small part of PDF syntax needed at the end of an existing file. Lexer cuts text
 * into tokens, and the mutually recursive ParseValue and ParseDictionaryBody turn them into
 * PdfValue trees of names, integers, references, arrays, dictionaries and other bare tokens.
 * ParseStartXref finds the offset of the last cross-reference table, and ParseXrefSection turns
 * that table into object offsets and reports where "trailer" begins, so the trailer dictionary can
 * then go to ParseDictionary. Any deviation ends in Malformed, which throws OutputFailed, and
 * strings are refused outright.
 */
#include "platform/csl/PdfSyntax.h"

#include "platform/csl/CslError.h"
#include "platform/csl/Translation.h"

#include <cctype>
#include <charconv>

namespace csl {

namespace {

// Marked noreturn, so every check can fail inline without an else branch.
[[noreturn]] void Malformed(const char* message) { Fail(ErrorCode::OutputFailed, message); }

// Whitespace and the PDF delimiters end a regular token.
bool IsDelimiter(char c) { return std::isspace(static_cast<unsigned char>(c)) || std::string_view("()<>[]{}/%").find(c) != std::string_view::npos; }

class Lexer {
public:
    explicit Lexer(std::string_view text, size_t at = 0) : text_(text), at_(at) {}

    // Returns an empty view at the end of the text. "<<" and ">>" come back as one token, other
    // delimiters as one character, and anything else as a run up to the next delimiter. Because
    // "/" is a delimiter, "/Type/Page" yields "/Type" and then "/Page".
    std::string_view Next()
    {
        SkipSpace();
        if (at_ >= text_.size()) return {};
        const size_t start = at_;
        const char c = text_[at_];
        if ((c == '<' || c == '>') && at_ + 1 < text_.size() && text_[at_ + 1] == c) {
            at_ += 2;
        } else if (c == '[' || c == ']' || c == '(' || c == ')' || c == '{' || c == '}' || c == '<' || c == '>') {
            ++at_;
        } else {
            ++at_;  // a name's "/" or a regular character
            while (at_ < text_.size() && !IsDelimiter(text_[at_])) ++at_;
        }
        return text_.substr(start, at_ - start);
    }
    size_t Position() const { return at_; }
    void Seek(size_t at) { at_ = at; }

private:
    // A "%" comment runs to the end of its line and is skipped like whitespace.
    void SkipSpace()
    {
        while (at_ < text_.size()) {
            if (std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
            else if (text_[at_] == '%') {
                while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\r') ++at_;
            } else break;
        }
    }
    std::string_view text_;
    size_t at_;
};

// The whole token must be digits with an optional minus sign. "12abc", "+5", "1.5" and values that
// overflow int64_t all return false.
bool ToInteger(std::string_view token, int64_t& value)
{
    if (token.empty()) return false;
    auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    return result.ec == std::errc() && result.ptr == token.data() + token.size();
}

PdfValue ParseValue(Lexer& lexer, int depth);

// The caller has already consumed "<<". A repeated key overwrites the earlier value, and text that
// ends before ">>" fails as a missing key.
PdfValue ParseDictionaryBody(Lexer& lexer, int depth)
{
    PdfValue dict;
    dict.kind = PdfValue::Dictionary;
    for (;;) {
        std::string_view key = lexer.Next();
        if (key == ">>") return dict;
        if (key.empty() || key[0] != '/') Malformed(Tr("existing PDF: dictionary key"));
        dict.entries[std::string(key.substr(1))] = ParseValue(lexer, depth + 1);
    }
}

PdfValue ParseValue(Lexer& lexer, int depth)
{
    // Each element of an array or dictionary is parsed one level deeper, so nesting beyond 32
    // levels fails instead of exhausting the stack.
    if (depth > 32) Malformed(Tr("existing PDF: nesting too deep"));
    std::string_view token = lexer.Next();
    PdfValue value;
    if (token.empty()) Malformed(Tr("existing PDF: unexpected end"));
    if (token == "<<") return ParseDictionaryBody(lexer, depth);
    if (token == "[") {
        value.kind = PdfValue::Array;
        for (;;) {
            // Peeks at one token to test for "]", then seeks back so ParseValue sees the element
            // from its first token.
            size_t before = lexer.Position();
            std::string_view next = lexer.Next();
            if (next == "]") return value;
            if (next.empty()) Malformed(Tr("existing PDF: unterminated array"));
            lexer.Seek(before);
            value.items.push_back(ParseValue(lexer, depth + 1));
        }
    }
    if (token[0] == '/') {
        value.kind = PdfValue::Name;
        value.name = std::string(token.substr(1));
        return value;
    }
    int64_t number = 0;
    if (ToInteger(token, number)) {
        // "n g R" is a reference; look ahead two tokens.
        size_t before = lexer.Position();
        int64_t generation = 0;
        // The generation is checked as an integer but not kept. "5 0 R" becomes Reference 5, while
        // "3 4" inside an array seeks back, giving Integer 3 and leaving 4 for the next element.
        if (ToInteger(lexer.Next(), generation) && lexer.Next() == "R") {
            value.kind = PdfValue::Reference;
            value.number = number;
            return value;
        }
        lexer.Seek(before);
        value.kind = PdfValue::Integer;
        value.number = number;
        return value;
    }
    if (token == "(" || token == "<") Malformed(Tr("existing PDF: strings are not expected here"));
    // Everything else, such as true, null or a real number, is kept as its raw token text.
    value.kind = PdfValue::Other;
    value.name = std::string(token);
    return value;
}

}  // namespace

// Text before the first "<<", such as "12 0 obj", is skipped, and parsing stops at the matching
// ">>".
PdfValue ParseDictionary(std::string_view text)
{
    size_t start = text.find("<<");
    if (start == std::string_view::npos) Malformed(Tr("existing PDF: no dictionary"));
    Lexer lexer(text, start + 2);
    return ParseDictionaryBody(lexer, 0);
}

// Reads subsection headers "first count", each followed by count entries of "offset generation
// n|f". Free entries are skipped, and a later entry for the same object number overwrites the
// earlier one. For example, "0 3" covers objects 0, 1 and 2.
std::map<int64_t, uint64_t> ParseXrefSection(std::string_view text, size_t* trailerAt)
{
    Lexer lexer(text);
    if (lexer.Next() != "xref") Malformed(Tr("existing PDF: no cross-reference table where startxref points"));
    std::map<int64_t, uint64_t> offsets;
    for (;;) {
        size_t before = lexer.Position();
        std::string_view token = lexer.Next();
        if (token == "trailer") {
            *trailerAt = before;
            return offsets;
        }
        int64_t first = 0, count = 0;
        // The count limit bounds the entry loop when the header is corrupt.
        if (!ToInteger(token, first) || !ToInteger(lexer.Next(), count) || first < 0 || count < 0 || count > 10000000)
            Malformed(Tr("existing PDF: cross-reference subsection"));
        for (int64_t i = 0; i < count; ++i) {
            int64_t offset = 0, generation = 0;
            if (!ToInteger(lexer.Next(), offset) || !ToInteger(lexer.Next(), generation)) Malformed(Tr("existing PDF: cross-reference entry"));
            std::string_view kind = lexer.Next();
            if (kind == "n") offsets[first + i] = uint64_t(offset);
            else if (kind != "f") Malformed(Tr("existing PDF: cross-reference entry kind"));
        }
    }
}

uint64_t ParseStartXref(std::string_view tail)
{
    size_t at = tail.rfind("startxref");
    if (at == std::string_view::npos) Malformed(Tr("existing PDF: no startxref"));
    // 9 is the length of "startxref"; the offset is the next token.
    Lexer lexer(tail, at + 9);
    int64_t offset = 0;
    if (!ToInteger(lexer.Next(), offset) || offset < 0) Malformed(Tr("existing PDF: startxref offset"));
    return uint64_t(offset);
}

}  // namespace csl
