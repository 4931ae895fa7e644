// Saves a picture of the settings panel, built by the filter object from a server capability
// document as a host builds it, for the README. Run under a display (scripts/screenshots).
//   panel_screenshot CAPABILITIES.xml OUTPUT.png
#include <cstdio>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/sizer.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include "tiff/TIFF.h"

namespace {
// The toolkit's catalogue gives the translation keys their English words.
void LoadEnglishCatalogue()
{
    wxFileName locale(wxStandardPaths::Get().GetExecutablePath());
    locale.AppendDir("locale");
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(locale.GetPath());
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    translations->SetLanguage("en");
    translations->AddCatalog("fbtiff", wxLANGUAGE_UNKNOWN);
}

// A settings node choosing PDF output and a custom image size, so that most controls are enabled.
void RestoreSampleSettings(TIFF& filter)
{
    wxXmlNode root(wxXML_ELEMENT_NODE, "Settings");
    auto* ui = new wxXmlNode(&root, wxXML_ELEMENT_NODE, "UI");
    const std::pair<const char*, const char*> stored[] = {
        {"OUTPUTFILETYPETIFF", "0"}, {"OUTPUTFILETYPEPDF", "1"}, {"COMBINEALLFILES", "1"},
        {"ORIGINALSIZE", "0"}, {"CUSTOMSIZE", "1"}, {"ORIGINALWIDTH", "150"},
        {"ORIGINALWIDTHUNIT", "mm"}};
    for (const auto& [key, value] : stored)
        new wxXmlNode(new wxXmlNode(ui, wxXML_ELEMENT_NODE, key), wxXML_TEXT_NODE, "text", value);
    filter.RestoreSettings(&root);
}

void LetTheToolkitPaint()
{
    for (int i = 0; i < 30; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
}

bool SaveScreenArea(const wxRect& area, const wxString& path)
{
    wxBitmap picture(area.GetSize());
    wxMemoryDC memory(picture);
    wxScreenDC screen;
    memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    memory.SelectObject(wxNullBitmap);
    return picture.SaveFile(path, wxBITMAP_TYPE_PNG);
}
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: panel_screenshot CAPABILITIES.xml OUTPUT.png\n");
        return 2;
    }
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "panel_screenshot: no display\n");
        return 1;
    }
    wxInitAllImageHandlers();
    LoadEnglishCatalogue();
    wxString capabilities;
    if (!wxFFile(argv[1]).ReadAll(&capabilities, wxConvUTF8)) {
        fprintf(stderr, "panel_screenshot: cannot read %s\n", argv[1]);
        return 1;
    }

    TIFF filter;
    filter.SetServerCapabilities(capabilities);
    RestoreSampleSettings(filter);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Fetchbin settings", wxPoint(0, 0));
    wxWindow* panel = filter.CreateFilterPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    frame->SetSizerAndFit(sizer);
    frame->Show();
    LetTheToolkitPaint();

    const wxRect area(panel->GetScreenPosition(), panel->GetSize());
    const bool saved = SaveScreenArea(area, wxString::FromUTF8(argv[2]));
    frame->Destroy();
    wxEntryCleanup();
    if (!saved) {
        fprintf(stderr, "panel_screenshot: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
