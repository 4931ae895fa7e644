// Translation service of the host: maps an English label to every text it may be shown as.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#if defined(_WIN32)
#define FB_SERVICES_API __declspec(dllexport)
#else
#define FB_SERVICES_API __attribute__((visibility("default")))
#endif

class FB_SERVICES_API FBTranslations {
public:
    static FBTranslations& GetInstance();
    // The English text itself and each of its translations in the shipped catalogues.
    wxArrayString GetTranslations(const wxString& english) const;

private:
    FBTranslations();
};
