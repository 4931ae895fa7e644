#include "Plugin/common/core/xml/XmlLoad.h"

#include <algorithm>
#include <expat.h>
#include <exception>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

namespace {

struct DepthCount {
    XML_Parser parser = nullptr;
    int depth = 0;
    bool tooDeep = false;
};

void XMLCALL OnStartElement(void* data, const XML_Char*, const XML_Char**)
{
    auto* count = static_cast<DepthCount*>(data);
    if (++count->depth > MAX_XML_DEPTH) {
        count->tooDeep = true;
        XML_StopParser(count->parser, XML_FALSE);
    }
}

void XMLCALL OnEndElement(void* data, const XML_Char*)
{
    --static_cast<DepthCount*>(data)->depth;
}

// The toolkit decodes other encodings itself; for counting levels every byte may stand for
// itself, since markup characters are ASCII in every encoding it accepts.
int XMLCALL OnUnknownEncoding(void*, const XML_Char*, XML_Encoding* info)
{
    for (int i = 0; i < 256; ++i)
        info->map[i] = i;
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// Runs the same parser the toolkit uses, without building anything, and stops at the first
// element beyond the limit.
bool NestsTooDeep(const char* bytes, size_t size)
{
    DepthCount count;
    count.parser = XML_ParserCreate(nullptr);
    if (!count.parser)
        return true;
    XML_SetUserData(count.parser, &count);
    XML_SetElementHandler(count.parser, OnStartElement, OnEndElement);
    XML_SetUnknownEncodingHandler(count.parser, OnUnknownEncoding, nullptr);

    constexpr size_t chunk = 1u << 20;
    size_t offset = 0;
    do {
        const size_t length = std::min(chunk, size - offset);
        const bool last = offset + length == size;
        if (XML_Parse(count.parser, bytes + offset, static_cast<int>(length), last) != XML_STATUS_OK)
            break;
        offset += length;
    } while (offset < size);

    XML_ParserFree(count.parser);
    return count.tooDeep;
}

}  // namespace

bool LoadXmlBytes(const char* bytes, size_t size, wxXmlDocument& document)
{
    document = wxXmlDocument();
    try {
        if (size == 0 || NestsTooDeep(bytes, size))
            return false;
        wxLogNull quiet;
        wxMemoryInputStream stream(bytes, size);
        if (document.Load(stream, "UTF-8") && document.GetRoot())
            return true;
    } catch (const std::exception&) {
        // Out of memory on a huge document: the same answer as for text that is not XML.
    }
    document = wxXmlDocument();
    return false;
}

bool LoadXmlText(const wxString& text, wxXmlDocument& document)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return LoadXmlBytes(utf8.data(), utf8.length(), document);
}

bool LoadXmlFile(const wxString& path, wxXmlDocument& document)
{
    document = wxXmlDocument();
    wxLogNull quiet;
    if (!wxFileName::FileExists(path))
        return false;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    if (length <= 0 || static_cast<unsigned long long>(length) > MAX_XML_FILE_BYTES)
        return false;
    wxCharBuffer bytes(static_cast<size_t>(length));
    if (file.Read(bytes.data(), static_cast<size_t>(length)) != static_cast<size_t>(length))
        return false;
    return LoadXmlBytes(bytes.data(), static_cast<size_t>(length), document);
}
