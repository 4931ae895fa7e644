#include "Plugin/common/core/xml/ParsedXml.h"

#include <string>
#include <wx/xml/xml.h>

#include "Plugin/common/core/xml/XmlLoad.h"

namespace {

// One entry per thread: the documents are never shared between threads (the toolkit's strings
// are not safe to read from several at once), and a job's readers run on one thread.
template <typename Key>
struct LastParsed {
    Key key;
    bool valid = false;
    std::shared_ptr<const wxXmlDocument> document;

    template <typename Parse>
    std::shared_ptr<const wxXmlDocument> Get(const Key& wanted, Parse parse)
    {
        if (valid && key == wanted)
            return document;
        auto parsed = std::make_shared<wxXmlDocument>();
        document = parse(*parsed) ? std::move(parsed) : nullptr;
        key = wanted;
        valid = true;
        return document;
    }
};

}  // namespace

std::shared_ptr<const wxXmlDocument> ParsedXmlText(const wxString& text)
{
    thread_local LastParsed<wxString> last;
    if (text.empty())
        return nullptr;
    return last.Get(text, [&](wxXmlDocument& document) { return LoadXmlText(text, document); });
}

std::shared_ptr<const wxXmlDocument> ParsedXmlFile(const wxString& path)
{
    thread_local LastParsed<std::string> last;
    wxCharBuffer bytes;
    if (!ReadXmlFileBytes(path, bytes))
        return nullptr;
    const std::string content(bytes.data(), bytes.length());
    return last.Get(content, [&](wxXmlDocument& document) {
        return LoadXmlBytes(content.data(), content.size(), document);
    });
}
