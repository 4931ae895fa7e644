#include "ui/CustomSizeEditRules.h"

#include <algorithm>

#include "ui/SettingsValues.h"

namespace {
bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

FieldEdit Kept(const wxString& text, long insertionPoint)
{
    return {text, insertionPoint, false};
}

// The caret goes back over the keystroke, within the text put back.
FieldEdit FallBack(const wxString& lastAccepted, long insertionPoint)
{
    return {lastAccepted, std::min(insertionPoint - 1, static_cast<long>(lastAccepted.length())), true};
}

FieldEdit WithoutCharacterBefore(const wxString& text, long insertionPoint)
{
    wxString shorter = text;
    shorter.erase(insertionPoint - 1, 1);
    return {shorter, insertionPoint - 1, true};
}

size_t DecimalsAfterSeparator(const wxString& text, const wxString& separator)
{
    const size_t at = text.find(separator);
    return at == wxString::npos ? 0 : text.length() - at - separator.length();
}

// Several characters at once (a paste) can leave what one keystroke cannot: digits and the
// first separator stay, with two decimals at most. The caret keeps its place among them.
FieldEdit CutBackToNumber(const FieldEdit& edit, const wxString& separator)
{
    wxString number;
    long caret = 0;
    bool separatorSeen = false;
    int decimals = 0;
    for (size_t i = 0; i < edit.text.length(); ++i) {
        const wxUniChar c = edit.text[i];
        bool keep = false;
        if (IsDigit(c)) {
            keep = !separatorSeen || decimals < 2;
            decimals += separatorSeen && keep;
        } else if (wxString(c) == separator && !separatorSeen) {
            keep = separatorSeen = true;
        }
        if (keep) {
            number += c;
            caret += static_cast<long>(i) < edit.insertionPoint;
        }
    }
    if (number == edit.text)
        return edit;
    return {number, caret, true};
}
}

FieldEdit ApplyEditRules(const wxString& text, long insertionPoint, const wxString& separator,
                         double maximum, wxString& lastAccepted)
{
    const long p = insertionPoint;
    if (p < 1 || p > static_cast<long>(text.length()))
        return Kept(text, p);
    const wxUniChar typed = text[p - 1];
    const bool typedSeparator = wxString(typed).IsSameAs(separator, false);

    if (!IsDigit(typed) && wxString(typed) != separator)
        return WithoutCharacterBefore(text, p);

    if (typedSeparator) {
        if (text.Freq(typed) > 1)
            return WithoutCharacterBefore(text, p);
        return Kept(text, p);
    }

    if (ParseTypedNumber(text, separator) > maximum)
        return FallBack(lastAccepted, p);

    FieldEdit edit = Kept(text, p);
    if (DecimalsAfterSeparator(text, separator) >= 3)
        edit = WithoutCharacterBefore(text, p);
    edit = CutBackToNumber(edit, separator);
    if (ParseTypedNumber(edit.text, separator) > maximum)
        return FallBack(lastAccepted, p);
    // Taken after the decimals are cut, so that a fallback never brings back a third decimal.
    lastAccepted = edit.text;
    return edit;
}
