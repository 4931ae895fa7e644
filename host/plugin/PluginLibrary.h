// A filter plug-in loaded with dlopen, seen only through its five exports and the host interface.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "Plugin/common/FBPlugin.h"

struct PluginLoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PluginLibrary;

// Deletes a filter object through the module that made it.
struct FilterRelease {
    const PluginLibrary* library = nullptr;
    void operator()(FBPlugin* filter) const;
};
using FilterObject = std::unique_ptr<FBPlugin, FilterRelease>;

class PluginLibrary {
public:
    // Loads the library, finds the five exports and calls InitializePlugin. Throws PluginLoadError
    // with the loader's reason.
    explicit PluginLibrary(const std::string& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    const std::string& Path() const { return path_; }
    PluginInfo Info() const;
    // A new filter object; throws PluginLoadError when the plug-in gives none.
    FilterObject NewFilter() const;
    // A function the plug-in or a library it was loaded with may offer beyond the five exports;
    // null when none does.
    void* OptionalExport(const char* name) const;

private:
    friend struct FilterRelease;
    std::string path_;
    void* handle_ = nullptr;
    UninitializePluginFn uninitialize_ = nullptr;
    GetPluginInfoFn getInfo_ = nullptr;
    GetPluginInstanceFn getInstance_ = nullptr;
    ReleasePluginInstanceFn release_ = nullptr;
};

// The plug-in built beside the program (plugins/libfbtiff.so in the program's folder), or the
// installed one (../lib/fetchbin/plugins/libfbtiff.so).
std::string DefaultPluginPath();
