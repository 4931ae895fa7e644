// The Folder.cfg file of a fetchbin: where it lies, loading it, and saving it so that a failed
// save never leaves it damaged.
#pragma once

#include <wx/string.h>

class wxXmlDocument;

// The folder joined with "Folder.cfg".
wxString FolderConfigPath(const wxString& folder);

// False, silently, when the file is absent, does not load as XML (too deep or too large included),
// or has no root element.
bool LoadFolderConfig(const wxString& path, wxXmlDocument& document);

// Writes the document beside `path` under a temporary name, flushes it to disk and renames it
// over `path`: a new file gets the mode any new file gets (the umask's), a replaced one keeps its
// mode and owner. Where the folder takes no new file but the file is writable, or only an
// in-place write keeps the owner, the file is rewritten in place (see SaveInPlace). On any
// failure, and when the text written would not load back as XML, the file at `path` stays as it
// was, no temporary file remains, and `why` (when given) says what failed.
bool SaveFolderConfig(const wxXmlDocument& document, const wxString& path, wxString* why = nullptr);
