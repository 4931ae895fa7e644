/*
 * Loads the built plug-in library with dlopen and resolves its exported entry points by name, as a
 * host would. It checks the export list, the info record, and the creation and release of plug-in
 * objects. The fixture opens the library in SetUp and closes it in TearDown, and the resolved
 * pointers are usable only while the handle is open. Tests call initialize first, then the other
 * entry points, and uninitialize last, after releasing every object.
 */
#include <cstdio>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <wx/xml/xml.h>

#include "Plugin/common/FBPlugin.h"
#include "tests/common/TestSupport.h"

namespace {

// The plug-in as a host sees it: loaded by name, reached only through its five exports.
class PluginExports : public testing::Test {
protected:
    void SetUp() override
    {
        // The library folder comes from an environment variable that the CTest run provides.
        const wxString folder = TestEnvironment("FB_PLUGIN_DIR");
        ASSERT_FALSE(folder.empty()) << "run under CTest";
        path = folder + "/libfbtiff.so";
        // RTLD_NOW resolves every undefined symbol at load, so a missing dependency fails here.
        // RTLD_LOCAL keeps the library's symbols out of the global scope.
        handle = dlopen(path.utf8_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        initialize = Resolve<InitializePluginFn>("InitializePlugin");
        uninitialize = Resolve<UninitializePluginFn>("UninitializePlugin");
        getInfo = Resolve<GetPluginInfoFn>("GetPluginInfo");
        getInstance = Resolve<GetPluginInstanceFn>("GetPluginInstance");
        releaseInstance = Resolve<ReleasePluginInstanceFn>("ReleasePluginInstance");
    }

    void TearDown() override
    {
        // SetUp may stop before dlopen succeeds, yet TearDown still runs, hence the check.
        if (handle)
            dlclose(handle);
    }

    // Casts the dlsym result to the typed entry point. A missing name records a non-fatal failure
    // and returns null.
    template <typename Function>
    Function Resolve(const char* name)
    {
        auto function = reinterpret_cast<Function>(dlsym(handle, name));
        EXPECT_NE(function, nullptr) << name;
        return function;
    }

    wxString path;
    void* handle = nullptr;
    InitializePluginFn initialize = nullptr;
    UninitializePluginFn uninitialize = nullptr;
    GetPluginInfoFn getInfo = nullptr;
    GetPluginInstanceFn getInstance = nullptr;
    ReleasePluginInstanceFn releaseInstance = nullptr;
};

// Flattens the entries of the first child that StoreSettings adds into "name=content;" text, so
// two objects' settings compare as a single string.
wxString StoredText(FBPlugin& plugin)
{
    wxXmlNode parent(wxXML_ELEMENT_NODE, "P");
    EXPECT_EQ(plugin.StoreSettings(&parent), 0);
    wxString text;
    for (const wxXmlNode* entry = parent.GetChildren()->GetChildren(); entry; entry = entry->GetNext())
        text += entry->GetName() + "=" + entry->GetNodeContent() + ";";
    return text;
}

}  // namespace

TEST_F(PluginExports, ExactlyTheFiveEntryPoints)
{
    // Lists the dynamic symbols the library defines, so nothing beyond the five entry points may
    // be exported.
    const std::string command = "nm -D --defined-only '" + std::string(path.utf8_str()) + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> symbols;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        char name[512];
        // %*s skips the first two columns, and the third is the symbol name. Lines with fewer
        // fields are skipped.
        if (sscanf(line, "%*s %*s %511s", name) == 1)
            symbols.insert(name);
    }
    // A zero status means nm ran and succeeded, so an empty set cannot come from a failed command.
    ASSERT_EQ(pclose(pipe), 0) << command;
    EXPECT_EQ(symbols, (std::set<std::string>{"InitializePlugin", "UninitializePlugin", "GetPluginInfo",
                                              "GetPluginInstance", "ReleasePluginInstance"}));
}

// The same record is filled twice. Scalar fields are overwritten each time, extensions and
// requiredFeatures gain one entry per call (one, then two), and hostList keeps only the host's own
// entry.
TEST_F(PluginExports, RecordFilledTwice)
{
    initialize();
    PluginInfo info;
    info.displayName = "old";
    info.hostList.push_back("the host's own");
    for (size_t round = 1; round <= 2; ++round) {
        getInfo(&info);
        EXPECT_EQ(info.leadingNumber, 1u);
        EXPECT_EQ(info.version, "1.0.0.1");
        EXPECT_EQ(info.identifier, "KYV.TIFF.1");
        EXPECT_EQ(info.displayName, "TIFF");
        EXPECT_EQ(info.extensions, wxArrayString(round, ".tiff"));
        EXPECT_EQ(info.requiredFeatures, wxArrayString(round, "GA2_FETCHBINS"));
        EXPECT_EQ(info.hostList, Strings({"the host's own"}));
    }
    uninitialize();
}

TEST_F(PluginExports, ObjectsCreatedAndReleased)
{
    initialize();
    FBPlugin* unnamed = getInstance(wxString());
    FBPlugin* named = getInstance("any name at all");
    ASSERT_NE(unnamed, nullptr);
    ASSERT_NE(named, nullptr);
    EXPECT_NE(unnamed, named);

    // The name has no influence; objects share nothing.
    named->SetServerCapabilities("<S><GA2_FETCHBINS>yes</GA2_FETCHBINS></S>");
    wxString id;
    named->GetId(id);
    EXPECT_EQ(id, "KYV.TIFF.1");
    // Changing the server capabilities of one object must not change what the other stores.
    EXPECT_EQ(StoredText(*unnamed), StoredText(*named));

    releaseInstance(unnamed);
    releaseInstance(named);
    // Releasing a null pointer is expected to be accepted.
    releaseInstance(nullptr);
    uninitialize();
}
