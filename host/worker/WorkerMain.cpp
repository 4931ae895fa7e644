/*
 * The worker's side of the pipe. ServeJobs reads bytes from kWorkerInput and lets a MessageDecoder
 * cut them into job messages. It converts each job with the filter object that FilterForJobs hands
 * out, and writes that job's progress messages and one result message to kWorkerOutput. A
 * conversion that throws still gets an answer: a result with status -1 and the exception's text.
 * Only errors outside a conversion, such as a message that is no job, end the loop, with status 3;
 * the host closing the pipe ends it with 0.
 */
#include "host/worker/WorkerMain.h"

#include <cstdio>
#include <wx/xml/xml.h>

#include "Plugin/common/core/xml/XmlLoad.h"
#include "host/jobs/WriteAll.h"
#include "host/plugin/PluginLibrary.h"
#include "host/worker/WorkerPipe.h"
#include "host/worker/WorkerProtocol.h"
#include "host/text/Messages.h"

namespace {

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

void Send(const WorkerMessage& message)
{
    // Without the host there is no one to convert for.
    if (!WriteAll(kWorkerOutput, EncodeMessage(message)))
        std::_Exit(0);
}

class PipeProgress final : public ProgressSink {
public:
    int ReportProgress(const wxString& path, int percent) override
    {
        Send(EncodeProgress({std::string(path.utf8_str()), percent}));
        return 0;
    }
};

// One filter object for as long as the jobs come with the same documents, as in one run.
class FilterForJobs {
public:
    FilterForJobs(const PluginLibrary& plugin, const ReadyFilter& ready)
        : plugin_(plugin), current_(ready.filter), capabilities_(ready.capabilities), settings_(ready.settings)
    {
    }

    FBPlugin& For(const WorkerJob& job)
    {
        // The filter is reused only when both texts match the last job's byte for byte. Only the
        // last pair is kept, so documents A, B, A build three filters.
        if (current_ && job.capabilities == capabilities_ && job.settings == settings_)
            return *current_;
        // Cleared before anything that can throw. If parsing or NewFilter fails, the next call
        // finds no current filter and builds again, and capabilities_ and settings_ keep their old
        // values until a build succeeds.
        current_ = nullptr;
        filter_.reset();
        wxXmlDocument settings;
        if (!LoadXmlText(FromUtf8(job.settings), settings))
            throw std::runtime_error(Tr("the job's settings are no XML document"));
        filter_ = plugin_.NewFilter();
        filter_->SetServerCapabilities(FromUtf8(job.capabilities));
        filter_->LoadJobSettings(settings.GetRoot());
        // From here on current_ points at the owned filter_, no longer at the host's ready one.
        current_ = filter_.get();
        capabilities_ = job.capabilities;
        settings_ = job.settings;
        return *current_;
    }

private:
    const PluginLibrary& plugin_;
    FBPlugin* current_;  // the ready filter, owned by the host's copy, or filter_
    FilterObject filter_;
    std::string capabilities_, settings_;
};

}  // namespace

int ServeJobs(const PluginLibrary& plugin, const ReadyFilter& ready)
{
    try {
        FilterForJobs filters(plugin, ready);
        MessageDecoder decoder;
        char buffer[65536];
        for (;;) {
            const ssize_t n = read(kWorkerInput, buffer, sizeof buffer);
            // A read cut short by a signal is retried. End of input, meaning the host closed its
            // end, or a read error ends serving with status 0.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return 0;
            decoder.Feed(buffer, size_t(n));
            // One read may hold several jobs or only part of one. Every whole message is handled
            // before the next read, and the decoder keeps the rest.
            while (const auto message = decoder.Next()) {
                const WorkerJob job = DecodeJob(*message);
                PipeProgress progress;
                ConvertedJob result;
                try {
                    // For is called inside the try, so a settings text that is no XML document
                    // fails only this job, not the worker.
                    result = ConvertJob(plugin, filters.For(job), job.job, job.folder, &progress);
                } catch (const std::exception& e) {
                    result.status = -1;
                    result.message = e.what();
                }
                Send(EncodeResult(result));
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fetchbin worker: %s\n", e.what());
        return 3;
    }
}

int RunWorker(const std::string& pluginPath)
{
    try {
        const PluginLibrary plugin(pluginPath);
        // With no ready filter, current_ starts null and the first job builds the filter.
        return ServeJobs(plugin);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fetchbin worker: %s\n", e.what());
        return 3;
    }
}
