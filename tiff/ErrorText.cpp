/*
 * Maps a status code to its English message by a search of one table, then translates it through
 * wxWidgets' current catalogue.
 */
#include "tiff/ErrorText.h"

#include <wx/translation.h>

namespace {

// One code and its English text, which is also the key to the translation.
struct CodeText {
    int code;
    const char* english;
};

// The table is shared by the whole filter family; this filter sets only a few of the codes.
const CodeText errorTexts[] = {
    {0, "No Error"},
    {-1, "Error"},
    {-1002, "Input file not found"},
    {-1003, "Filter conversion failed"},
    {-1004, "This filter is not supported on server"},
    {-1005, "Invalid input file"},
    {-1006, "Filter is not initialized"},
    {-1007, "PDF conversion failed"},
    {-1008, "PDF preflight failed"},
    {-1009, "PDF merge failed"},
    {-1010, "Distiller is not installed"},
    {1011, "MS Office is not installed"},
    {1012, "MS Word is not installed"},
    {1013, "MS Power Point is not installed"},
    {1014, "MS Excel is not installed"},
    {1015, "MS Publisher is not installed"},
    {1020, "Error printing output file"},
    {1021, "Output file not found"},
    {1022, "Error: Expecting Correct PS Header"},
    {1023, "Error: Publisher 2000 or Previous"},
    {1024, "Error: Unable to Open ps/pdf prefix.ps file"},
    {1025, "Error: Unable to open or create RES file"},
    {1026, "Error: Unable to get CT/LW Resolution"},
    {1027, "Error: Resolution is not reasonable"},
    {1028, "Error: Unable to open temp directory"},
    {1029, "Error: Unable to open configuration file for filter"},
    {1030, "Error: invalid separation name for 1-bit Tiff"},
    {1031, "Error: General processing error during conversion"},
    {1032, "Error: CSL library error during conversion"},
};

}  // namespace

wxString GetErrorText(int code)
{
    const char* english = "No Error";
    // The loop scans the whole table without stopping, so with a duplicate code the last entry
    // would win. An unknown code keeps the default: -9999 gives "No Error", while -1003 gives
    // "Filter conversion failed".
    for (const CodeText& entry : errorTexts) {
        if (entry.code == code)
            english = entry.english;
    }
    // With no catalogue entry, wxGetTranslation returns the English text as it is.
    return wxGetTranslation(english);
}
