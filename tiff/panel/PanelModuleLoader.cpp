#include "tiff/panel/PanelModuleLoader.h"

#include <dlfcn.h>
#include <string>

namespace {

std::string PanelModulePath()
{
    Dl_info info;
    if (!dladdr(reinterpret_cast<void*>(&PanelModulePath), &info) || !info.dli_fname)
        return std::string();
    const std::string self = info.dli_fname;
    const size_t slash = self.rfind('/');
    return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/libfbtiff_panel.so";
}

const TiffPanelCalls* Load()
{
    const std::string path = PanelModulePath();
    if (path.empty())
        return nullptr;
    // The panel classes register themselves and their event tables with the toolkit, which looks
    // at them again when it shuts down: the module stays mapped for the life of the process.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!module)
        return nullptr;
    auto get = reinterpret_cast<GetTiffPanelCallsFn>(dlsym(module, kGetTiffPanelCalls));
    return get ? get() : nullptr;
}

}  // namespace

const TiffPanelCalls* LoadPanelModule()
{
    static const TiffPanelCalls* const calls = Load();
    return calls;
}
