// Loading XML that comes from outside (capability documents, settings, Folder.cfg) without
// logging, message boxes or unbounded recursion.
#pragma once

#include <cstddef>
#include <wx/string.h>

class wxXmlDocument;

// Deeper documents are treated as not XML: the toolkit builds and frees its tree recursively.
constexpr int MAX_XML_DEPTH = 1000;
// Larger files are treated as not XML; every document this system reads is a few kilobytes.
constexpr size_t MAX_XML_FILE_BYTES = 64u << 20;

// Each returns true when `document` now holds a root element. On false the document is left
// without one. Nothing is logged and nothing is thrown.

// Text such as a capability document, parsed as UTF-8.
bool LoadXmlText(const wxString& text, wxXmlDocument& document);
// Raw bytes; the document's own encoding declaration applies.
bool LoadXmlBytes(const char* bytes, size_t size, wxXmlDocument& document);
// A file; one that is missing, unreadable, a folder or too large gives false.
bool LoadXmlFile(const wxString& path, wxXmlDocument& document);
