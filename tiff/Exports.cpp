// The five entry points through which the host finds the filter.
#include <new>

#include "Plugin/common/FBPlugin.h"
#include "tiff/TIFF.h"

extern "C" {

FB_PLUGIN_EXPORT void InitializePlugin() {}

FB_PLUGIN_EXPORT void UninitializePlugin() {}

FB_PLUGIN_EXPORT void GetPluginInfo(PluginInfo* info)
{
    if (!info)
        return;
    info->displayName = "TIFF";
    info->leadingNumber = 1;
    info->version = "1.0.0.1";
    info->identifier = "KYV.TIFF.1";
    info->extensions.push_back(".tiff");
    info->requiredFeatures.push_back("GA2_FETCHBINS");
}

// The name the host passes has no influence on the object.
FB_PLUGIN_EXPORT FBPlugin* GetPluginInstance(const wxString&)
{
    try {
        return new (std::nothrow) TIFF();
    } catch (...) {
        return nullptr;
    }
}

FB_PLUGIN_EXPORT void ReleasePluginInstance(FBPlugin* plugin)
{
    delete plugin;
}

}  // extern "C"
