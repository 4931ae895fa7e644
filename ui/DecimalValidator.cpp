/*
 * Builds a numeric text validator bound to `target`, then excludes signs, exponent letters and
 * whichever of "." and "," is not the user's separator.
 */
#include "ui/DecimalValidator.h"

#include <wx/arrstr.h>

wxTextValidator CreateDecimalValidator(wxString* target, const wxString& decimalSeparator)
{
    wxTextValidator validator(wxFILTER_NUMERIC | wxFILTER_EXCLUDE_CHAR_LIST, target);
    wxArrayString excluded;
    excluded.Add("+");
    excluded.Add("-");
    excluded.Add("e");
    excluded.Add("E");
    // For example, with "," as the separator "." is excluded; with "." the comma is.
    excluded.Add(decimalSeparator.IsSameAs(".", false) ? "," : ".");
    validator.SetExcludes(excluded);
    return validator;
}
