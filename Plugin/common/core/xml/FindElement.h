// Element search shared by every reader of the host's XML documents.
#pragma once

#include <wx/string.h>

class wxXmlNode;

// The first element child of `element` named exactly `name`; with `deep`, when no direct child
// matches, each element child's subtree in document order. Never `element` itself.
wxXmlNode* FindElement(const wxXmlNode* element, const wxString& name, bool deep);

// The value of an element: the content of its first child node; false when it has none.
bool GetElementValue(const wxXmlNode* element, wxString& value);
