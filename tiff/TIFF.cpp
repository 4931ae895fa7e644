/*
 * Implements the TIFF filter the host drives through the FBPlugin slots, with a string settings
 * map as its central state. LoadJobSettings mirrors three keys of the map into the PostScript,
 * TIFF and merge flags, and a page layout is derived from the map and the stored capability text.
 * The map is filled from XML or from a settings panel reached through a call table, which comes
 * from UsePanel or from the panel module loaded on first use. LoadJobSettings, panel creation and
 * panel saving each rederive the layout; RestoreSettings on its own does not. Capabilities should
 * be set before a panel is made or a layout derived, since both read them.
 */
#include "tiff/TIFF.h"

#include <wx/filename.h>
#include <wx/xml/xml.h>

#include "Plugin/common/CapabilityDocument.h"
#include "tiff/ConversionJob.h"
#include "tiff/ErrorText.h"
#include "tiff/InputRecognition.h"
#include "tiff/JobCollection.h"
#include "tiff/SettingsXml.h"
#include "tiff/panel/PanelModuleLoader.h"

TIFF::TIFF()
{
    // The map starts with TIFF output on and merging and PostScript off, but the matching bool
    // members stay false until LoadJobSettings reads these keys back.
    settings["COMBINEALLFILES"] = wxString::Format("%d", 0);
    settings["OUTPUTFILETYPEPS"] = wxString::Format("%d", 0);
    settings["OUTPUTFILETYPETIFF"] = wxString::Format("%d", 1);
}

TIFF::~TIFF() = default;

int TIFF::SetServerCapabilities(const wxString& text)
{
    status = FB_OK;
    // An empty text keeps the capability document from an earlier call; the two flags below are
    // only ever raised here, so a later call lacking a feature does not clear them.
    if (!text.empty())
        capabilities = text;
    if (HasFetchbinsFeature(text) || IsCapabilitySet(text, "FB_TIFF_FILTER"))
        supported = true;
    if (IsCapabilitySet(text, "SubstrateFamilySupported"))
        substrateFamily = true;
    return status;
}

int TIFF::LoadJobSettings(wxXmlNode* node)
{
    RestoreSettings(node);
    // Only the exact text "1" turns a flag on; any other value, such as "true", leaves it off.
    outputPostScript = settings["OUTPUTFILETYPEPS"] == "1";
    outputTiff = settings["OUTPUTFILETYPETIFF"] == "1";
    merge = settings["COMBINEALLFILES"] == "1";
    DerivePageLayout();
    status = FB_OK;
    return status;
}

void TIFF::GetVersion(wxString& version)
{
    version = "1.0.0.1";
}

void TIFF::GetName(wxString& name)
{
    name = "TIFF";
}

void TIFF::GetId(wxString& id)
{
    id = "KYV.TIFF.1";
}

void TIFF::GetInputFormats(wxArrayString& formats, wxArrayString& second)
{
    formats.Insert("TIFF", 0);
    second.Clear();
}

int TIFF::QueryIntegerA()
{
    return 1;
}

wxWindow* TIFF::CreateFilterPanel(wxWindow* parent)
{
    // A panel lives in its parent's window; without one there is nothing to build it in.
    if (!parent)
        return nullptr;
    // The table may already have been set by UsePanel; otherwise the module is looked up once, and
    // when it is missing the filter offers no panel.
    if (!panelCalls)
        panelCalls = LoadPanelModule();
    if (!panelCalls)
        return nullptr;
    wxWindow* panel = panelCalls->create(parent, capabilities, supported);
    settingsPanel = panel;
    if (!panel)
        return nullptr;
    wxString units;
    GetUnits(capabilities, units);
    // The server's unit maps to "1" for "mm", "2" for "point" and "0" for anything else, compared
    // case-sensitively, and is written before load so the panel reads it.
    settings["CUSTOMPAGETUNIT"] = units == "mm" ? "1" : units == "point" ? "2" : "0";
    panelCalls->load(panel, settings);
    DerivePageLayout();
    return panel;
}

bool TIFF::GetErrorMessage(int code, wxString& message)
{
    message = GetErrorText(code);
    return true;
}

int TIFF::CollectJobsFromFiles(const wxArrayString& files, wxArrayString& first,
                               wxArrayString& rejected, JobVector& jobs)
{
    wxString id;
    GetId(id);
    // Only `first` is cleared; `rejected` and `jobs` are appended to. Merging does not apply here,
    // so each accepted file gets a job of its own.
    first.Clear();
    for (const wxString& file : files) {
        const wxString path = wxFileName(file).GetFullPath();
        if (IsAcceptedInput(path))
            jobs.push_back(new ReadyToProcessJobInfo(MakeFileJob(id, path)));
        else
            rejected.push_back(path);
    }
    status = FB_OK;
    return status;
}

int TIFF::CollectJobsFromFolder(const wxString& folder, wxArrayString& rejected, JobVector& jobs)
{
    return CollectFromListing(folder, ListFolderFiles(folder), rejected, jobs);
}

int TIFF::CollectJobsFromFolderList(const wxString& folder, wxArrayString& rejected,
                                    JobVector& jobs, wxArrayString*& files)
{
    // A null list is treated as an empty folder: no jobs, no rejections and FB_OK.
    return CollectFromListing(folder, files ? *files : wxArrayString(), rejected, jobs);
}

int TIFF::CollectFromListing(const wxString& folder, const wxArrayString& listing,
                             wxArrayString& rejected, JobVector& jobs)
{
    ReadyToProcessJobInfo merged;
    for (const wxString& listed : listing) {
        // An empty entry stops the scan with FB_INPUT_NOT_FOUND; jobs already pushed stay in
        // `jobs`, while files gathered for a merge are dropped. For example, {"a.tif", "",
        // "b.tif"} without merging leaves one job, for a.tif if it is accepted.
        if (listed.empty()) {
            status = FB_INPUT_NOT_FOUND;
            return status;
        }
        const wxString path = wxFileName(listed).GetFullPath();
        if (!IsAcceptedInput(path)) {
            rejected.push_back(path);
        } else if (merge) {
            GetId(merged.filterId);
            merged.jobName = MergedJobName(folder);
            merged.files.push_back(path);
        } else {
            wxString id;
            GetId(id);
            jobs.push_back(new ReadyToProcessJobInfo(MakeFileJob(id, path)));
        }
    }
    // The merged job is appended once, after the scan, and only when at least one file was
    // accepted.
    if (merge && !merged.files.empty())
        jobs.push_back(new ReadyToProcessJobInfo(merged));
    status = FB_OK;
    return status;
}

int TIFF::ProcessJob(void*, const ReadyToProcessJobInfo& job, const wxString& outputFolder,
                     wxString& outputName, ProgressSink* progress)
{
    const JobFilterState filter{layout, settings, outputPostScript, outputTiff, merge, substrateFamily};
    return ProcessConversionJob(filter, status, job, outputFolder, outputName, progress);
}

int TIFF::StoreSettings(wxXmlNode* parent)
{
    // The panel is read first, so a refusal returns FB_ERROR without adding anything to `parent`;
    // on either error, status keeps its previous value.
    if (!TakeSettingsFromPanel())
        return FB_ERROR;
    // Without a node to append to nothing can be stored; say so rather than crash.
    if (!parent)
        return FB_ERROR;
    parent->AddChild(MakeSettingsElement(settings));
    status = FB_OK;
    return status;
}

bool TIFF::TakeSettingsFromPanel()
{
    // Only a panel can refuse its values; without one the map already holds what is stored.
    if (!settingsPanel || !panelCalls)
        return true;
    if (!panelCalls->save(settingsPanel.get(), settings))
        return false;
    DerivePageLayout();
    return true;
}

int TIFF::RestoreSettings(wxXmlNode* node)
{
    ReadSettingsElement(node, settings);
    status = FB_OK;
    return status;
}

bool TIFF::QueryFlagA()
{
    return true;
}

int TIFF::QueryFlagB()
{
    return 0;
}

void TIFF::GetRequiredFeatures(wxArrayString& features)
{
    features.push_back("GA2_FETCHBINS");
    features.push_back("FB_TIFF_FILTER");
}

bool TIFF::IsMergeEnabled()
{
    return merge;
}

bool TIFF::IsAcceptedInput(const wxString& path)
{
    return IsTiffInput(path, outputTiff);
}

void TIFF::DerivePageLayout()
{
    ::DerivePageLayout(settings, layout);
    // The paper list is emptied first, so any choice other than best-fit paper leaves it empty
    // rather than stale.
    layout.papers.clear();
    if (layout.pageChoice == PageChoice::BestFitPaper)
        ParseSheetInfo(capabilities, layout.papers);
}
