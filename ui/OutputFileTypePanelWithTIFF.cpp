/*
 * Keeps the output type as three flags plus a merge flag, joined to the radio buttons and checkbox
 * by generic validators. The radio handlers keep exactly one type set, and only PDF enables
 * merging. Choosing TIFF sets a lock that disables the page and image size controls and forces the
 * image size mode back to Original Size. The next switch to PS or PDF re-enables them and releases
 * the lock. BindValidators must run before LoadSettings, or TransferDataToWindow has no validators
 * to fill the controls through.
 */
#include "ui/OutputFileTypePanelWithTIFF.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/valgen.h>

#include "ui/EnableControls.h"
#include "ui/SettingsPanelIds.h"
#include "ui/SettingsValues.h"

wxBEGIN_EVENT_TABLE(OutputFileTypePanelWithTIFF, wxPanel)
    EVT_RADIOBUTTON(ID_OUTPUT_TIFF, OutputFileTypePanelWithTIFF::OnTiff)
    EVT_RADIOBUTTON(ID_OUTPUT_PS, OutputFileTypePanelWithTIFF::OnPostScript)
    EVT_RADIOBUTTON(ID_OUTPUT_PDF, OutputFileTypePanelWithTIFF::OnPdf)
    EVT_CHECKBOX(ID_MERGE_ALL_FILES, OutputFileTypePanelWithTIFF::OnMergeAllFiles)
wxEND_EVENT_TABLE()

OutputFileTypePanelWithTIFF::OutputFileTypePanelWithTIFF(wxWindow* parent, bool showSettings,
                                                         bool controlsEnabled)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      showSettings_(showSettings),
      controlsEnabled_(controlsEnabled)
{
}

bool OutputFileTypePanelWithTIFF::BindValidators()
{
    if (!showSettings_)
        return true;
    // Pairs each control id with the member its validator reads and writes; a control not found
    // below this panel is skipped.
    const std::pair<int, bool*> bindings[] = {{ID_MERGE_ALL_FILES, &mergeAllFiles_},
                                              {ID_OUTPUT_PS, &psOutput_},
                                              {ID_OUTPUT_PDF, &pdfOutput_},
                                              {ID_OUTPUT_TIFF, &tiffOutput_}};
    for (const auto& [id, member] : bindings) {
        if (wxWindow* control = FindWindowById(id, this))
            control->SetValidator(wxGenericValidator(member));
    }
    return true;
}

bool OutputFileTypePanelWithTIFF::SaveSettings(SettingsMap& settings)
{
    if (!showSettings_)
        return true;
    settings["COMBINEALLFILES"] = FlagText(mergeAllFiles_);
    settings["OUTPUTFILETYPEPS"] = FlagText(psOutput_);
    settings["OUTPUTFILETYPEPDF"] = FlagText(pdfOutput_);
    settings["OUTPUTFILETYPETIFF"] = FlagText(tiffOutput_);
    return true;
}

bool OutputFileTypePanelWithTIFF::LoadSettings(SettingsMap& settings)
{
    if (!showSettings_)
        return true;
    // With no stored values the type is TIFF and merging is off; stored flags are taken as they
    // are.
    tiffOutput_ = ReadFlag(settings, "OUTPUTFILETYPETIFF", true);
    psOutput_ = ReadFlag(settings, "OUTPUTFILETYPEPS", false);
    pdfOutput_ = ReadFlag(settings, "OUTPUTFILETYPEPDF", false);
    mergeAllFiles_ = ReadFlag(settings, "COMBINEALLFILES", false);
    // With controls disabled, every output control stays off; otherwise the merge option is
    // enabled only for PDF output.
    if (!controlsEnabled_)
        EnableControls(this, ALL_OUTPUT_CONTROLS, false);
    else
        EnableControls(this, MERGE_CONTROLS, pdfOutput_);
    TransferDataToWindow();
    // The lock must be set first, because EnablePageAndImageControls does nothing while tiffLock_
    // is clear.
    if (tiffOutput_) {
        tiffLock_ = true;
        EnablePageAndImageControls(false);
    }
    return true;
}

void OutputFileTypePanelWithTIFF::OnTiff(wxCommandEvent& event)
{
    tiffOutput_ = event.IsChecked();
    // The other two flags take the opposite of this one, so a checked button leaves exactly one
    // type set.
    psOutput_ = pdfOutput_ = !tiffOutput_;
    TurnMergingOff();
    tiffLock_ = true;
    EnablePageAndImageControls(false);
}

void OutputFileTypePanelWithTIFF::OnPostScript(wxCommandEvent& event)
{
    psOutput_ = event.IsChecked();
    tiffOutput_ = pdfOutput_ = !psOutput_;
    TurnMergingOff();
    // The call still sees any lock left by TIFF, so leaving TIFF re-enables the controls. The lock
    // clears only afterwards, so a later PS to PDF switch touches nothing.
    EnablePageAndImageControls(true);
    tiffLock_ = false;
}

void OutputFileTypePanelWithTIFF::OnPdf(wxCommandEvent& event)
{
    pdfOutput_ = event.IsChecked();
    tiffOutput_ = psOutput_ = !pdfOutput_;
    // Enables the merge controls without changing mergeAllFiles_.
    EnableControls(this, MERGE_CONTROLS, true);
    EnablePageAndImageControls(true);
    tiffLock_ = false;
}

void OutputFileTypePanelWithTIFF::OnMergeAllFiles(wxCommandEvent& event)
{
    mergeAllFiles_ = event.IsChecked();
}

void OutputFileTypePanelWithTIFF::TurnMergingOff()
{
    // The checkbox is unchecked directly as well as the member cleared, since no validator
    // transfer follows.
    if (auto* merge = wxDynamicCast(FindWindowById(ID_MERGE_ALL_FILES, this), wxCheckBox))
        merge->SetValue(false);
    mergeAllFiles_ = false;
    EnableControls(this, MERGE_CONTROLS, false);
}

void OutputFileTypePanelWithTIFF::EnablePageAndImageControls(bool enable)
{
    if (!tiffLock_)
        return;
    EnableControls(this, PAGE_CONTROLS, enable);
    EnableControls(this, ALL_IMAGE_SIZE_CONTROLS, enable);
    auto* originalSize = wxDynamicCast(FindWindowById(ID_ORIGINAL_SIZE, this), wxRadioButton);
    if (originalSize)
        originalSize->SetValue(true);
    // Runs the image size layer's "Original Size" handler as a click would.
    wxCommandEvent click(wxEVT_RADIOBUTTON, ID_ORIGINAL_SIZE);
    // The int of 1 makes IsChecked() read true in the receiving handler. The event is sent even
    // when the button is not found, with a null event object.
    click.SetEventObject(originalSize);
    click.SetInt(1);
    // ProcessEvent searches this object's event tables, derived classes' included, so a subclass
    // entry for ID_ORIGINAL_SIZE runs before this returns.
    GetEventHandler()->ProcessEvent(click);
}
