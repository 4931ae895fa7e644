/*
 * Reads a compiled gettext catalogue into (original, translation) pairs and checks bounds on every
 * read. ReadWholeFile loads the file into memory. MoImage reads words and table entries from those
 * bytes in the file's own byte order. ReadMoFile walks the originals and translations tables in
 * step and takes the charset from the header entry. It decodes nothing until every entry has been
 * read, so a damaged entry anywhere adds nothing to the output.
 */
#include "platform/services/FBTranslationsMoFile.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/strconv.h>

namespace {

constexpr uint32_t MO_MAGIC = 0x950412de;
constexpr uint32_t MO_MAGIC_SWAPPED = 0xde120495;
// 16 << 20 is 16,777,216 bytes; a larger catalogue is refused before anything is allocated.
constexpr size_t MO_MAX_BYTES = 16u << 20;

// It keeps a reference to the bytes, so it must not outlive the string it was built from.
// CheckMagic must run first, because it sets the byte order that every later ReadWord uses.
class MoImage {
public:
    explicit MoImage(const std::string& bytes) : data(bytes) {}

    bool ReadWord(size_t offset, uint32_t& word) const
    {
        // Comparing offset with the size before subtracting means offset + 4 can never wrap. With
        // 10 bytes, offset 8 leaves 2 bytes and fails.
        if (offset > data.size() || data.size() - offset < 4)
            return false;
        uint32_t raw = 0;
        std::memcpy(&raw, data.data() + offset, 4);
        // Before CheckMagic has run, swapped is false, so the magic word itself is read raw.
        word = swapped ? __builtin_bswap32(raw) : raw;
        return true;
    }

    bool CheckMagic()
    {
        uint32_t magic = 0;
        if (!ReadWord(0, magic))
            return false;
        // MO_MAGIC_SWAPPED is MO_MAGIC with its four bytes reversed, so a match means the file
        // uses the other byte order and later words are swapped.
        swapped = magic == MO_MAGIC_SWAPPED;
        return magic == MO_MAGIC || swapped;
    }

    // Entry `index` of the string table at `table`, up to its first NUL (the singular form).
    bool ReadString(uint32_t table, uint32_t index, std::string& text) const
    {
        uint32_t length = 0, offset = 0;
        // Each entry is two words, length then offset. The position is computed in size_t rather
        // than uint32_t, and ReadWord then refuses any position past the end.
        const size_t entry = static_cast<size_t>(table) + static_cast<size_t>(index) * 8;
        if (!ReadWord(entry, length) || !ReadWord(entry + 4, offset))
            return false;
        if (offset > data.size() || data.size() - offset < length)
            return false;
        text.assign(data.data() + offset, length);
        // Cutting at the first NUL drops anything stored after it in the same entry.
        text.resize(std::strlen(text.c_str()));
        return true;
    }

private:
    const std::string& data;
    bool swapped = false;
};

bool ReadWholeFile(const wxString& path, std::string& bytes)
{
    // Toolkit log messages are silenced while the file is checked, opened and read.
    wxLogNull quiet;
    if (!wxFileName::FileExists(path))
        return false;
    wxFFile file(path, "rb");
    const wxFileOffset length = file.IsOpened() ? file.Length() : -1;
    // Files that do not open, are empty, or exceed MO_MAX_BYTES are refused.
    if (length <= 0 || static_cast<unsigned long long>(length) > MO_MAX_BYTES)
        return false;
    bytes.resize(static_cast<size_t>(length));
    // A short read counts as failure, so no partly filled buffer is parsed.
    return file.Read(&bytes[0], bytes.size()) == bytes.size();
}

// The charset named in the catalogue header ("Content-Type: text/plain; charset=UTF-8").
wxString HeaderCharset(const std::string& header)
{
    const size_t at = header.find("charset=");
    if (at == std::string::npos)
        return "UTF-8";
    const size_t start = at + 8;
    // With no terminator, end is npos and substr keeps the rest, so "charset=UTF-8" gives "UTF-8".
    const size_t end = header.find_first_of(" ;\n", start);
    return wxString::FromAscii(header.substr(start, end - start).c_str());
}

wxString Decode(const std::string& text, const wxMBConv& conv)
{
    return wxString(text.data(), conv, text.size());
}

}  // namespace

void ReadMoFile(const wxString& path, TranslationPairs& pairs)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return;
    MoImage image(bytes);
    uint32_t count = 0, originals = 0, translations = 0;
    if (!image.CheckMagic() || !image.ReadWord(8, count) || !image.ReadWord(12, originals) ||
        !image.ReadWord(16, translations))
        return;

    wxString charset = "UTF-8";
    std::string original, translation;
    // Entries are collected first, so the header's charset applies to every entry wherever the
    // header sits, and a failing entry returns with pairs untouched.
    std::vector<std::pair<std::string, std::string>> found;
    for (uint32_t i = 0; i < count; ++i) {
        if (!image.ReadString(originals, i, original) || !image.ReadString(translations, i, translation))
            return;
        // The entry with an empty original is the header; only its charset is kept.
        if (original.empty()) {
            charset = HeaderCharset(translation);
            continue;
        }
        // A context ends at the 0x04 byte: "menu\x04Open" keeps "Open".
        const size_t contextEnd = original.find('\x04');
        if (contextEnd != std::string::npos)
            original.erase(0, contextEnd + 1);
        if (!translation.empty())
            found.emplace_back(original, translation);
    }

    wxCSConv conv(charset);
    // If the header names a charset the toolkit cannot convert, UTF-8 is used instead. The cast
    // gives both branches of the conditional one type.
    const wxMBConv& decoder = conv.IsOk() ? static_cast<const wxMBConv&>(conv) : wxConvUTF8;
    for (const auto& [english, text] : found) {
        const wxString decoded = Decode(text, decoder);
        // A translation that decodes to an empty string is dropped.
        if (!decoded.empty())
            pairs.emplace_back(Decode(english, decoder), decoded);
    }
}
