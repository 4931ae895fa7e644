#include "host/plugin/PluginLibrary.h"

#include <dlfcn.h>
#include <filesystem>

#include "host/install/ProgramFiles.h"
#include "host/text/Messages.h"

namespace {

std::string LoaderReason()
{
    const char* reason = dlerror();
    return reason ? reason : Tr("unknown reason");
}

template <typename Fn>
Fn Export(void* handle, const std::string& path, const char* name)
{
    dlerror();
    void* symbol = dlsym(handle, name);
    if (!symbol) {
        const std::string reason = LoaderReason();
        dlclose(handle);
        throw PluginLoadError(Formatted(Tr("%s is not a fetchbin filter plug-in: %s"), path.c_str(), reason.c_str()));
    }
    return reinterpret_cast<Fn>(symbol);
}

}  // namespace

PluginLibrary::PluginLibrary(const std::string& path) : path_(path)
{
    if (std::filesystem::is_directory(path))
        throw PluginLoadError(Formatted(Tr("cannot use the plug-in %s: it is a folder"), path.c_str()));
    // A name without a slash would make dlopen search the library path instead of this file.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    // The module stays mapped after dlclose: it registers classes and event tables with the
    // toolkit, which looks at them again when it shuts down.
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle_)
        throw PluginLoadError(Formatted(Tr("cannot use the plug-in %s"), LoaderReason().c_str()));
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
        throw PluginLoadError(Formatted(Tr("%s gave no filter object"), path_.c_str()));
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
