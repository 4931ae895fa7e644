// Documents parsed once for all the readers of a job: each reader of a capability text or of a
// Folder.cfg asks for the parsed document instead of parsing the whole text again.
#pragma once

#include <memory>
#include <wx/string.h>

class wxXmlDocument;

// The text parsed as LoadXmlText parses it; null when it does not load. The last document parsed
// on this thread is kept and handed out again while the same text is asked for.
std::shared_ptr<const wxXmlDocument> ParsedXmlText(const wxString& text);

// The file parsed as LoadXmlFile parses it; null when it does not load. Kept as above, keyed by
// the file's bytes, so that a file that changed is parsed again.
std::shared_ptr<const wxXmlDocument> ParsedXmlFile(const wxString& path);
