// The rules that keep a custom page size field a number of at most two decimals that does not
// exceed its maximum, applied after every change of the field's text.
#pragma once

#include <wx/string.h>

struct FieldEdit {
    wxString text;        // what the field holds after the rules
    long insertionPoint;  // where its caret goes
    bool replaced;        // the rules put a different text into the field
};

// `text` is the field's text after the change and `insertionPoint` its caret, just after the
// character typed. `lastAccepted` is what an entry above `maximum` falls back to; it takes
// every text that the rules accept. `separator` is the user's decimal separator.
FieldEdit ApplyEditRules(const wxString& text, long insertionPoint, const wxString& separator,
                         double maximum, wxString& lastAccepted);
