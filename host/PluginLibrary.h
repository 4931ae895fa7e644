// A filter plug-in loaded the way a host loads one: dlopen, then its five entry points by name.
#pragma once

#include <wx/string.h>

#include "Plugin/common/FBPlugin.h"

class PluginLibrary {
public:
    PluginLibrary() = default;
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;
    ~PluginLibrary();

    // False, with the loader's reason in GetError(), when the file is not a plug-in.
    bool Load(const wxString& path);
    const wxString& GetError() const { return error; }

    InitializePluginFn initialize = nullptr;
    UninitializePluginFn uninitialize = nullptr;
    GetPluginInfoFn getInfo = nullptr;
    GetPluginInstanceFn getInstance = nullptr;
    ReleasePluginInstanceFn releaseInstance = nullptr;

private:
    void* handle = nullptr;
    wxString error;
};

// The plug-in built beside the program: <program folder>/plugins/libfbtiff.so.
wxString DefaultPluginPath();
