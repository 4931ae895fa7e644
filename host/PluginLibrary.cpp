/*
 * Opens a plug-in shared library and binds its five entry points by name, stopping at the first
 * missing one with the reason kept in error; the library stays open until the PluginLibrary is
 * destroyed.
 */
#include "host/PluginLibrary.h"

#include <dlfcn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace {

template <typename Function>
bool Resolve(void* handle, const char* name, Function& function, wxString& error)
{
    // Clears any earlier error, so the dlerror after dlsym reports only this lookup.
    dlerror();
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function)
        return true;
    const char* reason = dlerror();
    // When the lookup fails but dlerror has nothing to say, the missing export is named instead.
    error = reason ? wxString::FromUTF8(reason) : wxString::Format("missing export %s", name);
    return false;
}

}  // namespace

PluginLibrary::~PluginLibrary()
{
    if (handle)
        dlclose(handle);
}

bool PluginLibrary::Load(const wxString& path)
{
    // RTLD_NOW resolves every undefined symbol at load, so a broken plug-in fails here rather than
    // at its first call.
    handle = dlopen(path.fn_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? wxString::FromUTF8(reason) : wxString("cannot load ") + path;
        return false;
    }
    // The chain stops at the first failure, leaving the later function pointers null.
    return Resolve(handle, "InitializePlugin", initialize, error) &&
           Resolve(handle, "UninitializePlugin", uninitialize, error) &&
           Resolve(handle, "GetPluginInfo", getInfo, error) &&
           Resolve(handle, "GetPluginInstance", getInstance, error) &&
           Resolve(handle, "ReleasePluginInstance", releaseInstance, error);
}

wxString DefaultPluginPath()
{
    // For /opt/fb/bin/fetchbin this gives /opt/fb/bin/plugins/libfbtiff.so.
    wxFileName path(wxStandardPaths::Get().GetExecutablePath());
    path.AppendDir("plugins");
    path.SetFullName("libfbtiff.so");
    return path.GetFullPath();
}
