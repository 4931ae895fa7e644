// The host interface every filter plug-in implements. The host calls the virtual operations by
// their position, so the order of the declarations below is part of the binary interface.
#pragma once

#include <cstdint>
#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/vector.h>

class wxWindow;
class wxXmlNode;

#if defined(_WIN32)
#define FB_PLUGIN_EXPORT __declspec(dllexport)
#else
#define FB_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

// Filled by the plug-in, allocated and owned by the host.
struct PluginInfo {
    uint32_t leadingNumber = 0;
    wxString version;
    wxString identifier;
    wxString displayName;
    wxArrayString extensions;
    wxArrayString hostList;  // the host's own; a plug-in never touches it
    wxArrayString requiredFeatures;
};

// One job ready for conversion; the host keeps heap copies in its job vector.
struct ReadyToProcessJobInfo {
    wxString filterId;
    wxString jobName;
    wxArrayString files;
    wxString extra;
    int32_t number = 0;
};

using JobVector = wxVector<ReadyToProcessJobInfo*>;

// Implemented by the host. Filters call only ReportProgress, the first virtual operation.
class ProgressSink {
public:
    virtual int ReportProgress(const wxString& path, int percent) = 0;

protected:
    ~ProgressSink() = default;
};

class FBPlugin {
public:
    FBPlugin() = default;
    FBPlugin(const FBPlugin&) = delete;
    FBPlugin& operator=(const FBPlugin&) = delete;
    virtual ~FBPlugin() = default;                                                   // 0
    virtual int SetServerCapabilities(const wxString& capabilities) = 0;             // 1
    virtual int LoadJobSettings(wxXmlNode* settings) = 0;                            // 2
    virtual void GetVersion(wxString& version) = 0;                                  // 3
    virtual void GetName(wxString& name) = 0;                                        // 4
    virtual void GetId(wxString& id) = 0;                                            // 5
    virtual void GetInputFormats(wxArrayString& formats, wxArrayString& second) = 0; // 6
    virtual int QueryIntegerA() = 0;                                                 // 7
    virtual wxWindow* CreateFilterPanel(wxWindow* parent) = 0;                       // 8
    virtual bool GetErrorMessage(int code, wxString& message) = 0;                   // 9
    virtual int CollectJobsFromFiles(const wxArrayString& files, wxArrayString& first,
                                     wxArrayString& rejected, JobVector& jobs) = 0;  // 10
    virtual int CollectJobsFromFolder(const wxString& folder, wxArrayString& rejected,
                                      JobVector& jobs) = 0;                          // 11
    virtual int CollectJobsFromFolderList(const wxString& folder, wxArrayString& rejected,
                                          JobVector& jobs, wxArrayString*& files) = 0; // 12
    virtual int ProcessJob(void* unused, const ReadyToProcessJobInfo& job,
                           const wxString& outputFolder, wxString& outputName,
                           ProgressSink* progress) = 0;                              // 13
    virtual int StoreSettings(wxXmlNode* parent) = 0;                                // 14
    virtual int RestoreSettings(wxXmlNode* settings) = 0;                            // 15
    virtual bool QueryFlagA() = 0;                                                   // 16
    virtual int QueryFlagB() = 0;                                                    // 17
    virtual void GetRequiredFeatures(wxArrayString& features) = 0;                   // 18
    virtual bool IsMergeEnabled() { return false; }                                  // 19
    virtual void DefaultHook(void*) {}                                               // 20
};

// The five functions a plug-in exports, and their types for a host that looks them up.
extern "C" {
using InitializePluginFn = void (*)();
using UninitializePluginFn = void (*)();
using GetPluginInfoFn = void (*)(PluginInfo*);
using GetPluginInstanceFn = FBPlugin* (*)(const wxString&);
using ReleasePluginInstanceFn = void (*)(FBPlugin*);
}
