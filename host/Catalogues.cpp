#include "host/Catalogues.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

void LoadCatalogues()
{
    wxFileName folder(wxStandardPaths::Get().GetExecutablePath());
    folder.AppendDir("locale");
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(folder.GetPath());
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    // The message ids are keys, not English: declaring no language makes the toolkit load the
    // English catalogue too instead of skipping it as a translation of English into English.
    if (!translations->AddCatalog("fbtiff", wxLANGUAGE_UNKNOWN)) {
        translations->SetLanguage("en");
        translations->AddCatalog("fbtiff", wxLANGUAGE_UNKNOWN);
    }
}
