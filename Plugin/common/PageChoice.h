// The page choices that take their size from each image instead of from one paper. They are
// stored in DEFAULTPAGESIZE where a paper's name would be, and recorded under that name.
#pragma once

#include <wx/string.h>

enum class PageChoice { Paper, SameAsImage, BestFitPaper };

struct ImagePageChoice {
    PageChoice choice;
    const char* storedName;      // DEFAULTPAGESIZE and the recorded page size
    const char* translationKey;  // the size box's label
    const char* optionName;      // fetchbin's --paper value
};

// Both choices, in the order the size box lists them after the papers.
const ImagePageChoice (&ImagePageChoices())[2];

// The choice a stored page size name stands for; a paper's name (or anything else) is Paper.
PageChoice PageChoiceOfStoredName(const wxString& stored);
