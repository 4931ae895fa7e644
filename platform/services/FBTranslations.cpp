/*
 * Gathers the known translations of English texts from the shipped fbtiff.mo catalogues of every
 * language. The singleton's constructor finds the catalogue folder, collects each language's
 * LC_MESSAGES/fbtiff.mo, reads them in sorted order into pairs and keeps, for each English text,
 * its distinct translations. GetTranslations answers with the English text first, then those
 * translations.
 */
#include "platform/services/FBTranslations.h"

#include <dlfcn.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "platform/services/FBTranslationsMoFile.h"

namespace {

// The catalogues ship in "locale" beside the library, as the build lays them out; an installed
// library in <prefix>/lib/fetchbin finds them in <prefix>/share/locale, among other programs' ones.
wxString ShippedCatalogueFolder()
{
    Dl_info info;
    // The library's own path, as the loader found it; without it there is no folder and so no
    // catalogue.
    if (!dladdr(reinterpret_cast<void*>(&ShippedCatalogueFolder), &info) || !info.dli_fname)
        return wxString();
    wxFileName folder(wxString::FromUTF8(info.dli_fname));
    folder.AppendDir("locale");
    if (wxDir::Exists(folder.GetPath()))
        return folder.GetPath();
    // Drops the "locale" just tried, then goes two folders up and into share/locale.
    folder.RemoveLastDir();
    folder.AppendDir("..");
    folder.AppendDir("..");
    folder.AppendDir("share");
    folder.AppendDir("locale");
    folder.Normalize(wxPATH_NORM_DOTS);
    return folder.GetPath();
}

wxArrayString CatalogueFiles(const wxString& folder, const wxString& fileName)
{
    wxArrayString files;
    // wxLogNull keeps wx from logging missing or unreadable folders during the scan.
    wxLogNull quiet;
    if (folder.empty() || !wxDir::Exists(folder))
        return files;
    wxDir root(folder);
    wxString language;
    for (bool more = root.IsOpened() && root.GetFirst(&language, wxString(), wxDIR_DIRS); more;
         more = root.GetNext(&language)) {
        wxFileName messages(folder, wxString());
        messages.AppendDir(language);
        messages.AppendDir("LC_MESSAGES");
        if (wxDir::Exists(messages.GetPath()))
            wxDir::GetAllFiles(messages.GetPath(), &files, fileName, wxDIR_FILES);
    }
    // Sorted, so the catalogues are read in the same order on every run.
    files.Sort();
    return files;
}

}  // namespace

FBTranslations::FBTranslations()
{
    LoadCatalogues(ShippedCatalogueFolder(), "fbtiff.mo");
}

FBTranslations& FBTranslations::GetInstance()
{
    static FBTranslations instance;
    return instance;
}

void FBTranslations::LoadCatalogues(const wxString& folder, const wxString& fileName)
{
    TranslationPairs pairs;
    for (const wxString& file : CatalogueFiles(folder, fileName))
        ReadMoFile(file, pairs);

    translations.clear();
    for (const auto& [english, text] : pairs) {
        wxArrayString& known = translations[english];
        // Each English text gets an entry, possibly empty; a translation equal to the English or
        // already known is not added again.
        if (text != english && known.Index(text) == wxNOT_FOUND)
            known.push_back(text);
    }
}

wxArrayString FBTranslations::GetTranslations(const wxString& english) const
{
    wxArrayString texts;
    texts.push_back(english);
    const auto found = translations.find(english);
    if (found != translations.end())
        WX_APPEND_ARRAY(texts, found->second);
    return texts;
}
