// Progress of running jobs on standard error: on a terminal one line per running job, redrawn in
// place; otherwise plain lines as jobs start and files finish; nothing when quiet.
#pragma once

#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "Plugin/common/FBPlugin.h"

enum class JobOutcome { Running, Succeeded, Failed };

struct JobProgress {
    size_t job = 0;  // counted from 1
    size_t jobCount = 0;
    std::string name;
    size_t file = 0;  // counted from 1
    size_t fileCount = 0;
    int percent = 0;  // of the file
    JobOutcome outcome = JobOutcome::Running;
};

// The whole job's share done, in percent: finished files plus the current file's part.
int JobPercent(const JobProgress& p);
// "[2/5] scan.tif: file 1 of 3, 45%". A running job shows at most 99% (the filter reports a file
// as done whether it converted or not); a finished one 100% or "failed".
std::string FormatProgressLine(const JobProgress& p);

class ProgressBoard {
public:
    enum class Mode { Quiet, Plain, Terminal };
    ProgressBoard(Mode mode, std::FILE* stream);
    ~ProgressBoard();

    void Update(const JobProgress& progress);
    // The job has ended: plain lines end with its outcome, a terminal's line goes away.
    void Finish(size_t job, bool succeeded);

private:
    void Redraw();
    Mode mode_;
    std::FILE* stream_;
    std::mutex mutex_;
    std::map<size_t, std::string> lines_;
    std::map<size_t, size_t> plainFile_;
    std::map<size_t, JobProgress> plainLast_;
    size_t drawn_ = 0;
    std::chrono::steady_clock::time_point lastDraw_{};
};

// The sink handed to ProcessJob for one job: turns the filter's (path, percent) into file n of m.
class JobProgressSink final : public ProgressSink {
public:
    JobProgressSink(ProgressBoard& board, size_t job, size_t jobCount, const std::string& name,
                    const wxArrayString& files);
    int ReportProgress(const wxString& path, int percent) override;

private:
    ProgressBoard& board_;
    JobProgress progress_;
    wxArrayString files_;
};
