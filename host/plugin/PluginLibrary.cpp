#include "host/plugin/PluginLibrary.h"

#include <dlfcn.h>
#include <filesystem>

#include "host/install/ProgramFiles.h"

namespace {

std::string LoaderReason()
{
    const char* reason = dlerror();
    return reason ? reason : "unknown reason";
}

template <typename Fn>
Fn Export(void* handle, const std::string& path, const char* name)
{
    dlerror();
    void* symbol = dlsym(handle, name);
    if (!symbol) {
        const std::string reason = LoaderReason();
        dlclose(handle);
        throw PluginLoadError(path + " is not a fetchbin filter plug-in: " + reason);
    }
    return reinterpret_cast<Fn>(symbol);
}

}  // namespace

PluginLibrary::PluginLibrary(const std::string& path) : path_(path)
{
    if (std::filesystem::is_directory(path))
        throw PluginLoadError("cannot use the plug-in " + path + ": it is a folder");
    // A name without a slash would make dlopen search the library path instead of this file.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    // The module stays mapped after dlclose: it registers classes and event tables with the
    // toolkit, which looks at them again when it shuts down.
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle_)
        throw PluginLoadError("cannot use the plug-in " + LoaderReason());
    auto initialize = Export<InitializePluginFn>(handle_, path, "InitializePlugin");
    uninitialize_ = Export<UninitializePluginFn>(handle_, path, "UninitializePlugin");
    getInfo_ = Export<GetPluginInfoFn>(handle_, path, "GetPluginInfo");
    getInstance_ = Export<GetPluginInstanceFn>(handle_, path, "GetPluginInstance");
    release_ = Export<ReleasePluginInstanceFn>(handle_, path, "ReleasePluginInstance");
    initialize();
}

PluginLibrary::~PluginLibrary()
{
    uninitialize_();
    dlclose(handle_);
}

PluginInfo PluginLibrary::Info() const
{
    PluginInfo info;
    getInfo_(&info);
    return info;
}

FilterObject PluginLibrary::NewFilter() const
{
    FBPlugin* filter = getInstance_(wxString());
    if (!filter)
        throw PluginLoadError(path_ + " gave no filter object");
    return FilterObject(filter, FilterRelease{this});
}

void* PluginLibrary::OptionalExport(const char* name) const
{
    // Searches the plug-in and the libraries loaded with it, such as its imaging library.
    return dlsym(handle_, name);
}

void FilterRelease::operator()(FBPlugin* filter) const
{
    library->release_(filter);
}

std::string DefaultPluginPath()
{
    return CompanionPath("plugins/libfbtiff.so", "../lib/fetchbin/plugins/libfbtiff.so").string();
}
