// The TIFF filter object that the host drives through the FBPlugin slots.
#pragma once

#include <type_traits>  // wx/meta/convertible.h uses std::is_base_of without including it
#include <wx/weakref.h>
#include <wx/window.h>

#include "Plugin/common/FBPlugin.h"
#include "tiff/PageLayout.h"
#include "tiff/panel/PanelCalls.h"
#include "Plugin/common/SettingsMap.h"

class TIFF : public FBPlugin {
public:
    TIFF();
    ~TIFF() override;

    int SetServerCapabilities(const wxString& capabilities) override;
    int LoadJobSettings(wxXmlNode* settings) override;
    void GetVersion(wxString& version) override;
    void GetName(wxString& name) override;
    void GetId(wxString& id) override;
    void GetInputFormats(wxArrayString& formats, wxArrayString& second) override;
    int QueryIntegerA() override;
    wxWindow* CreateFilterPanel(wxWindow* parent) override;
    bool GetErrorMessage(int code, wxString& message) override;
    int CollectJobsFromFiles(const wxArrayString& files, wxArrayString& first,
                             wxArrayString& rejected, JobVector& jobs) override;
    int CollectJobsFromFolder(const wxString& folder, wxArrayString& rejected,
                              JobVector& jobs) override;
    int CollectJobsFromFolderList(const wxString& folder, wxArrayString& rejected,
                                  JobVector& jobs, wxArrayString*& files) override;
    int ProcessJob(void* unused, const ReadyToProcessJobInfo& job, const wxString& outputFolder,
                   wxString& outputName, ProgressSink* progress) override;
    int StoreSettings(wxXmlNode* parent) override;
    int RestoreSettings(wxXmlNode* settings) override;
    bool QueryFlagA() override;
    int QueryFlagB() override;
    void GetRequiredFeatures(wxArrayString& features) override;
    bool IsMergeEnabled() override;

    // A program that links the panel in hands it over; otherwise the panel module beside the
    // plug-in is loaded when a panel is first asked for.
    void UsePanel(const TiffPanelCalls& calls) { panelCalls = &calls; }

    bool IsAcceptedInput(const wxString& path);
    void DerivePageLayout();

    // Read access for the conversion and for tests.
    const SettingsMap& GetSettings() const { return settings; }
    const PageLayout& GetLayout() const { return layout; }
    bool IsSupported() const { return supported; }
    bool HasSubstrateFamily() const { return substrateFamily; }
    bool IsOutputPostScript() const { return outputPostScript; }
    bool IsOutputTiff() const { return outputTiff; }
    int GetStatus() const { return status; }

private:
    int CollectFromListing(const wxString& folder, const wxArrayString& listing,
                           wxArrayString& rejected, JobVector& jobs);
    // Moves the panel's values into the map; false when the panel refuses them.
    bool TakeSettingsFromPanel();

    bool supported = false;
    bool outputPostScript = false;
    bool outputTiff = false;
    bool merge = false;
    int32_t status = 0;
    wxString capabilities;
    PageLayout layout;
    const TiffPanelCalls* panelCalls = nullptr;
    // An ImageSizePanelWithResolutionTIFF owned by its parent window; the weak reference empties
    // itself when that window destroys the panel, so a late StoreSettings cannot reach freed memory.
    wxWeakRef<wxWindow> settingsPanel;
    SettingsMap settings;
    bool substrateFamily = false;
};
