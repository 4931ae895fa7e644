/*
 * Fills translated message templates by text substitution.
 */
#include "ui/ReplacePlaceholders.h"

// Replacements run in order on the growing result, so a value that contains a later placeholder
// has that text replaced too.
wxString ReplacePlaceholders(const wxString& text, const wxArrayString& placeholders,
                             const wxArrayString& values)
{
    if (placeholders.size() != values.size() || placeholders.empty())
        return text;
    wxString result = text;
    for (size_t i = 0; i < placeholders.size(); ++i)
        result.Replace(placeholders[i], values[i], false);
    return result;
}
