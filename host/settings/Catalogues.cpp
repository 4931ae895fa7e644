#include "host/settings/Catalogues.h"

#include <wx/translation.h>

#include "host/text/WxText.h"
#include "host/install/ProgramFiles.h"

void LoadCatalogues()
{
    // Beside the program in the build tree, under ../share/locale where it is installed.
    for (const char* folder : {"locale", "../share/locale"})
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(ToWx((ProgramFolder() / folder).lexically_normal()));
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    // The toolkit's own words (OK, Cancel) in the same language where its catalogue is installed;
    // added first, since the catalogue added last is asked first and the filter's words must win.
    translations->AddStdCatalog();
    // The message ids are keys, not English: declaring no language makes the toolkit load the
    // English catalogue too instead of skipping it as a translation of English into English.
    if (!translations->AddCatalog("fbtiff", wxLANGUAGE_UNKNOWN)) {
        translations->SetLanguage("en");
        translations->AddCatalog("fbtiff", wxLANGUAGE_UNKNOWN);
    }
}
