// Status codes of the filter family and their messages.
#pragma once

#include <wx/string.h>

enum FilterStatus : int {
    FB_OK = 0,
    FB_ERROR = -1,
    FB_INPUT_NOT_FOUND = -1002,
    FB_CONVERSION_FAILED = -1003,
    FB_NOT_INITIALIZED = -1006,
    FB_PREFLIGHT_FAILED = -1008,
};

// The message of a code, translated through the current catalogue; codes outside the table give
// "No Error".
wxString GetErrorText(int code);
