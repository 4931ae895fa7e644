/*
 * Builds the settings window for one fetchbin and writes its panel's values into that fetchbin's
 * Folder.cfg. The constructor lays out the path, the filter's own panel (or a note when it has
 * none) and OK/Cancel, and routes OK to OnOk, which closes the window only when Save succeeds.
 * Save reads the existing file, lets the filter store its settings under its id, and orders them
 * by key. It then writes the document back, reporting read and write failures in a message box.
 */
#include "host/settings/SettingsDialog.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xml/xml.h>

#include "Plugin/common/folder/FolderConfigFile.h"
#include "host/config/FetchbinLayout.h"
#include "host/config/SettingsDocument.h"
#include "host/text/WxText.h"
#include "host/text/Messages.h"

FetchbinSettingsDialog::FetchbinSettingsDialog(wxWindow* parent, FBPlugin& filter,
                                               const std::filesystem::path& fetchbin)
    : wxDialog(parent, wxID_ANY,
               wxString::Format(wxString::FromUTF8(Tr("Fetchbin settings: %s")), ToWx(fetchbin.filename())),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      filter_(filter), fetchbin_(fetchbin)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, ToWx(fetchbin)), 0, wxALL, 8);
    // CreateFilterPanel may return null. The panel gets proportion 1, so it takes the extra height
    // when the window is resized.
    if (wxWindow* panel = filter_.CreateFilterPanel(this))
        sizer->Add(panel, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    else
        sizer->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(Tr("This filter has no settings panel."))), 1,
                   wxALL, 8);
    // The standard sizer makes OK the default button (Return) and Cancel the Escape button.
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
    // OnOk does not call Skip, so the dialog's own OK handling never runs and a failed Save keeps
    // the window open; Cancel keeps its default handling.
    Bind(wxEVT_BUTTON, &FetchbinSettingsDialog::OnOk, this, wxID_OK);
}

bool FetchbinSettingsDialog::Save()
{
    const wxString path = ToWx(fetchbin_ / kFolderConfigName);
    wxXmlDocument document;
    // A file that cannot be parsed is left untouched, so the other parts of it are not lost.
    if (!LoadFolderConfig(path, document)) {
        wxMessageBox(wxString::Format(wxString::FromUTF8(Tr("%s cannot be read as a Folder.cfg; nothing was saved.")),
                                      path),
                     wxString::FromUTF8(Tr("Fetchbin settings")), wxOK | wxICON_ERROR, this);
        return false;
    }
    wxString id;
    filter_.GetId(id);
    wxXmlNode* settings = PrepareFilterSettings(document, id);
    if (filter_.StoreSettings(settings) != 0)
        return false;  // the panel has told the user what it refused
    OrderSettingsByKey(*settings);
    wxString why;
    if (!SaveFolderConfig(document, path, &why)) {
        wxMessageBox(wxString::Format(wxString::FromUTF8(Tr("%s cannot be written (%s); the settings were not saved.")),
                                      path, why),
                     wxString::FromUTF8(Tr("Fetchbin settings")), wxOK | wxICON_ERROR, this);
        return false;
    }
    return true;
}

void FetchbinSettingsDialog::OnOk(wxCommandEvent&)
{
    if (!Save())
        return;
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}
