// Loading XML that comes from outside (capability documents, settings, Folder.cfg) without
// logging, message boxes or unbounded recursion.
#pragma once

#include <cstddef>
#include <wx/string.h>

class wxXmlDocument;

// Deeper documents are treated as not XML: the toolkit builds and frees its tree recursively.
constexpr int MAX_XML_DEPTH = 1000;
// Larger documents (text, bytes or files) are refused: a Folder.cfg or a settings document is a
// few kilobytes, the largest capability document some hundreds. Parsed, a document takes tens of
// times its size in memory.
constexpr size_t MAX_XML_BYTES = 2u << 20;

// Each returns true when `document` now holds a root element. On false the document is left
// without one. Nothing is logged and nothing is thrown.

// Text such as a capability document, parsed as UTF-8.
bool LoadXmlText(const wxString& text, wxXmlDocument& document);
// Raw bytes; the document's own encoding declaration applies.
bool LoadXmlBytes(const char* bytes, size_t size, wxXmlDocument& document);
// A file; one that is missing, unreadable, a folder or too large gives false.
bool LoadXmlFile(const wxString& path, wxXmlDocument& document);
// The bytes of a file, when it is a readable regular file of at most MAX_XML_BYTES.
bool ReadXmlFileBytes(const wxString& path, wxCharBuffer& bytes);

// Whether LoadXmlBytes would take the bytes, found with the parser alone, without building the
// document: well-formed, within the size and depth limits, entities within expat's limits.
bool WouldLoadAsXml(const char* bytes, size_t size);
