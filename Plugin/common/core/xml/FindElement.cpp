#include "Plugin/common/core/xml/FindElement.h"

#include <vector>
#include <wx/xml/xml.h>

namespace {

wxXmlNode* NextElement(wxXmlNode* node)
{
    while (node && node->GetType() != wxXML_ELEMENT_NODE)
        node = node->GetNext();
    return node;
}

wxXmlNode* FirstElementChild(const wxXmlNode* node)
{
    return NextElement(node->GetChildren());
}

wxXmlNode* DirectChildNamed(const wxXmlNode* element, const wxString& name)
{
    for (wxXmlNode* child = FirstElementChild(element); child; child = NextElement(child->GetNext())) {
        if (child->GetName() == name)
            return child;
    }
    return nullptr;
}

}  // namespace

wxXmlNode* FindElement(const wxXmlNode* element, const wxString& name, bool deep)
{
    if (!element)
        return nullptr;
    if (wxXmlNode* hit = DirectChildNamed(element, name))
        return hit;
    if (!deep)
        return nullptr;

    // Each pending subtree is searched by the same rule: its direct children first, then its own
    // subtrees. The stack lives on the heap so that a deep tree cannot exhaust the call stack.
    std::vector<wxXmlNode*> nextToEnter{FirstElementChild(element)};
    while (!nextToEnter.empty()) {
        wxXmlNode* child = nextToEnter.back();
        if (!child) {
            nextToEnter.pop_back();
            continue;
        }
        nextToEnter.back() = NextElement(child->GetNext());
        if (wxXmlNode* hit = DirectChildNamed(child, name))
            return hit;
        nextToEnter.push_back(FirstElementChild(child));
    }
    return nullptr;
}

bool GetElementValue(const wxXmlNode* element, wxString& value)
{
    if (!element || !element->GetChildren())
        return false;
    value = element->GetChildren()->GetContent();
    return true;
}
