// A test build of the TIFF filter that misbehaves on marked input names, so that the host's
// handling of a filter that crashes, hangs or grows can be tried through the built program. Built
// into test-plugins/ only; never installed or shipped.
//   crash-me*  the conversion dies of a segmentation fault
//   hang-me*   the conversion never ends
//   grow-me*   the conversion takes memory until it is stopped (at most 2 GiB)
//   slow-me*   the conversion takes three seconds longer, then succeeds
// On a marked name it first says "faulty filter: taken NAME" on standard error, so that a test
// knows the worker has the job (a worker ended before it does is replaced, not blamed).
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <thread>
#include <vector>
#include <wx/filename.h>

#include "Plugin/common/FBPlugin.h"
#include "tiff/TIFF.h"

namespace {

bool Marked(const ReadyToProcessJobInfo& job, const char* mark)
{
    for (const wxString& file : job.files)
        if (wxFileName(file).GetFullName().StartsWith(mark))
            return true;
    return false;
}

class FaultyTiff final : public TIFF {
public:
    int ProcessJob(void* unused, const ReadyToProcessJobInfo& job, const wxString& outputFolder,
                   wxString& outputName, ProgressSink* progress) override
    {
        using namespace std::chrono_literals;
        for (const char* mark : {"crash-me", "hang-me", "grow-me", "slow-me"})
            if (Marked(job, mark)) {
                std::fprintf(stderr, "faulty filter: taken %s\n", mark);
                std::fflush(stderr);
            }
        if (Marked(job, "crash-me")) {
            // As the host sees a real crash, even where a sanitizer would catch the signal first.
            std::signal(SIGSEGV, SIG_DFL);
            std::raise(SIGSEGV);
        }
        if (Marked(job, "hang-me"))
            for (;;)
                std::this_thread::sleep_for(1h);
        if (Marked(job, "grow-me")) {
            std::vector<char*> held;
            for (int i = 0; i < 128; ++i) {
                held.push_back(new char[16 << 20]);
                std::memset(held.back(), 1, 16 << 20);
                std::this_thread::sleep_for(10ms);
            }
            for (;;)
                std::this_thread::sleep_for(1h);
        }
        if (Marked(job, "slow-me"))
            std::this_thread::sleep_for(3s);
        return TIFF::ProcessJob(unused, job, outputFolder, outputName, progress);
    }
};

}  // namespace

extern "C" {

FB_PLUGIN_EXPORT void InitializePlugin() {}

FB_PLUGIN_EXPORT void UninitializePlugin() {}

FB_PLUGIN_EXPORT void GetPluginInfo(PluginInfo* info)
{
    info->displayName = "TIFF";
    info->leadingNumber = 1;
    info->version = "1.0.0.1";
    info->identifier = "KYV.TIFF.1";
    info->extensions.push_back(".tiff");
    info->requiredFeatures.push_back("GA2_FETCHBINS");
}

FB_PLUGIN_EXPORT FBPlugin* GetPluginInstance(const wxString&) { return new (std::nothrow) FaultyTiff(); }

FB_PLUGIN_EXPORT void ReleasePluginInstance(FBPlugin* plugin) { delete plugin; }

}  // extern "C"
