#include "Plugin/common/core/xml/XmlLoad.h"

#include <algorithm>
// Expat declares the limits of entity expansion only to users that ask for its DTD support,
// which the library is built with.
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>
#include <exception>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

namespace {

struct Scan {
    XML_Parser parser = nullptr;
    int depth = 0;
    bool tooDeep = false;
};

void XMLCALL OnStartElement(void* data, const XML_Char*, const XML_Char**)
{
    auto* scan = static_cast<Scan*>(data);
    if (++scan->depth > MAX_XML_DEPTH) {
        scan->tooDeep = true;
        XML_StopParser(scan->parser, XML_FALSE);
    }
}

void XMLCALL OnEndElement(void* data, const XML_Char*)
{
    --static_cast<Scan*>(data)->depth;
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

enum class ScanResult { Loadable, Refused, Malformed };

// Runs the same parser the toolkit uses, without building anything, and stops at the first
// element beyond the depth limit. Entities are expanded, so that what they nest counts too; when
// they expand beyond expat's amplification limit (here from the size limit on), the document is
// scanned again without expanding them in content, as the toolkit reads it: a limit reached early
// must not leave the rest of the document unscanned.
ScanResult ScanXml(const char* bytes, size_t size, bool expandEntities = true)
{
    Scan scan;
    scan.parser = XML_ParserCreate(nullptr);
    if (!scan.parser)
        return ScanResult::Refused;
    XML_SetUserData(scan.parser, &scan);
    XML_SetElementHandler(scan.parser, OnStartElement, OnEndElement);
    XML_SetUnknownEncodingHandler(scan.parser, OnUnknownEncoding, nullptr);
    if (!expandEntities)
        XML_SetDefaultHandler(scan.parser, [](void*, const XML_Char*, int) {});
    XML_SetBillionLaughsAttackProtectionActivationThreshold(scan.parser, MAX_XML_BYTES);

    constexpr size_t chunk = 1u << 20;
    size_t offset = 0;
    bool wellFormed = true;
    do {
        const size_t length = std::min(chunk, size - offset);
        const bool last = offset + length == size;
        if (XML_Parse(scan.parser, bytes + offset, static_cast<int>(length), last) != XML_STATUS_OK) {
            wellFormed = false;
            break;
        }
        offset += length;
    } while (offset < size);

    const bool amplified = XML_GetErrorCode(scan.parser) == XML_ERROR_AMPLIFICATION_LIMIT_BREACH;
    XML_ParserFree(scan.parser);
    if (scan.tooDeep)
        return ScanResult::Refused;
    if (amplified)  // and refused when even the toolkit's reading expands too much (in attributes)
        return expandEntities ? ScanXml(bytes, size, false) : ScanResult::Refused;
    return wellFormed ? ScanResult::Loadable : ScanResult::Malformed;
}

}  // namespace

bool LoadXmlBytes(const char* bytes, size_t size, wxXmlDocument& document)
{
    document = wxXmlDocument();
    try {
        if (size == 0 || size > MAX_XML_BYTES || ScanXml(bytes, size) == ScanResult::Refused)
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

bool ReadXmlFileBytes(const wxString& path, wxCharBuffer& bytes)
{
    wxLogNull quiet;
    if (!wxFileName::FileExists(path))
        return false;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    if (length <= 0 || static_cast<unsigned long long>(length) > MAX_XML_BYTES)
        return false;
    bytes = wxCharBuffer(static_cast<size_t>(length));
    return file.Read(bytes.data(), static_cast<size_t>(length)) == static_cast<size_t>(length);
}

bool LoadXmlFile(const wxString& path, wxXmlDocument& document)
{
    document = wxXmlDocument();
    wxCharBuffer bytes;
    return ReadXmlFileBytes(path, bytes) && LoadXmlBytes(bytes.data(), bytes.length(), document);
}

bool WouldLoadAsXml(const char* bytes, size_t size)
{
    return size > 0 && size <= MAX_XML_BYTES && ScanXml(bytes, size) == ScanResult::Loadable;
}
