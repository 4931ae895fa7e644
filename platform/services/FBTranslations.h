// Translation service of the host: maps an English label to every text it may be shown as.
#pragma once

#include <map>
#include <wx/arrstr.h>
#include <wx/string.h>

#if defined(_WIN32)
#define FB_SERVICES_API __declspec(dllexport)
#else
#define FB_SERVICES_API __attribute__((visibility("default")))
#endif

class FB_SERVICES_API FBTranslations {
public:
    // On first use it reads the filter's catalogues (fbtiff.mo) shipped in "locale" beside this
    // library, or in ../../share/locale where it is installed.
    static FBTranslations& GetInstance();
    // The English text itself and each of its translations in the loaded catalogues.
    wxArrayString GetTranslations(const wxString& english) const;
    // Replaces the loaded catalogues with every <folder>/<language>/LC_MESSAGES/<fileName> (a
    // wildcard pattern). Not to be called while another thread looks translations up.
    void LoadCatalogues(const wxString& folder, const wxString& fileName = "*.mo");

private:
    FBTranslations();

    std::map<wxString, wxArrayString> translations;  // English text to its translations
};
