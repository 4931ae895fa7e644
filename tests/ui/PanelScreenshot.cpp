// Saves pictures of the settings panel, built by the filter object from a server capability
// document as a host builds it, and of the custom page size dialog open beside it, for the
// README. Run under a display (scripts/screenshots).
//   panel_screenshot CAPABILITIES.xml PANEL.png DIALOG.png
#include <algorithm>
#include <cstdio>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stdpaths.h>
#include <wx/timer.h>
#include <wx/translation.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include "Plugin/common/CapabilityDocument.h"
#include "tiff/TIFF.h"
#include "tiff/panel/TiffPanel.h"
#include "ui/CustomPageSizeDlg.h"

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
    for (int i = 0; i < 60; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
}

// The dialog as the "Custom..." button opens it, in the server's unit (millimetres or inches).
CustomPageSizeDlg* OpenCustomSizeDialog(wxWindow* parent, const wxString& capabilities)
{
    CustomPageSizeLimits limits;
    ParseCustomPageSizeInfo(capabilities, limits);
    wxString units;
    GetUnits(capabilities, units);
    const Unit_t unit = units == "mm" ? UNIT_MM : units == "point" ? UNIT_POINT : UNIT_INCH;
    const auto shown = [unit](double points) {
        ConvertLength(points, UNIT_POINT, unit);
        return points;
    };
    auto* dialog = new CustomPageSizeDlg(parent, wxID_ANY, _("Custom page size"),
                                         shown(limits.MinMediaWidth), shown(limits.MaxMediaWidth),
                                         shown(limits.MinMediaHeight), shown(limits.MaxMediaHeight),
                                         shown(595), shown(842), unit,
                                         limits.SubstrateHeightToLength);
    dialog->Show();
    dialog->Raise();
    return dialog;
}

// What the window shows, read through its own device context (the screen's misses dialogs here).
wxBitmap Capture(wxWindow* window)
{
    const wxSize size = window->GetSize();
    wxBitmap picture(size);
    wxMemoryDC memory(picture);
    wxWindowDC shown(window);
    memory.Blit(0, 0, size.x, size.y, &shown, 0, 0);
    memory.SelectObject(wxNullBitmap);
    return picture;
}

// The panel, and to its right the dialog framed by a line, as a window manager would set it off.
wxBitmap Beside(const wxBitmap& panel, const wxBitmap& dialog)
{
    const int gap = 16;
    wxBitmap picture(panel.GetWidth() + gap + dialog.GetWidth() + 2,
                     std::max(panel.GetHeight(), dialog.GetHeight() + 2));
    wxMemoryDC memory(picture);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    memory.DrawBitmap(panel, 0, 0);
    memory.SetPen(wxPen(wxColour(90, 90, 90)));
    memory.SetBrush(*wxTRANSPARENT_BRUSH);
    memory.DrawRectangle(panel.GetWidth() + gap, 0, dialog.GetWidth() + 2, dialog.GetHeight() + 2);
    memory.DrawBitmap(dialog, panel.GetWidth() + gap + 1, 1);
    memory.SelectObject(wxNullBitmap);
    return picture;
}
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: panel_screenshot CAPABILITIES.xml PANEL.png DIALOG.png\n");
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
    filter.UsePanel(TiffPanel());
    filter.SetServerCapabilities(capabilities);
    RestoreSampleSettings(filter);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Fetchbin settings", wxPoint(0, 0));
    wxWindow* panel = filter.CreateFilterPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    frame->SetSizerAndFit(sizer);
    frame->Show();
    LetTheToolkitPaint();
    const wxBitmap panelPicture = Capture(panel);
    bool saved = panelPicture.SaveFile(wxString::FromUTF8(argv[2]), wxBITMAP_TYPE_PNG);

    CustomPageSizeDlg* dialog = OpenCustomSizeDialog(frame, capabilities);
    // The dialog is drawn while the event loop runs; the picture is taken from a short run.
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        saved = saved && Beside(panelPicture, Capture(dialog))
                             .SaveFile(wxString::FromUTF8(argv[3]), wxBITMAP_TYPE_PNG);
        dialog->Destroy();
        frame->Destroy();
        wxTheApp->ExitMainLoop();
    });
    timer.StartOnce(1000);
    wxTheApp->OnRun();
    wxEntryCleanup();
    if (!saved) {
        fprintf(stderr, "panel_screenshot: cannot write the pictures\n");
        return 1;
    }
    return 0;
}
