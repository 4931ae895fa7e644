/*
 * Maps stored page size names to the two choices that take their size from each image.
 */
#include "Plugin/common/PageChoice.h"

const ImagePageChoice (&ImagePageChoices())[2]
{
    // The table is a function-local static, so it is built on first use.
    static const ImagePageChoice choices[2] = {
        {PageChoice::SameAsImage, "SameAsImage", "SameAsImage_FB", "image"},
        {PageChoice::BestFitPaper, "BestFitPaper", "BestFitPaper_FB", "best-fit"},
    };
    return choices;
}

PageChoice PageChoiceOfStoredName(const wxString& stored)
{
    for (const ImagePageChoice& choice : ImagePageChoices()) {
        if (stored == choice.storedName)
            return choice.choice;
    }
    // The match is exact and case-sensitive, so "sameasimage" counts as Paper.
    return PageChoice::Paper;
}
