/*
 * Tracks the progress of running jobs and shows it on a stream in one of three modes;
 * JobProgressSink turns the filter's per-path reports into a JobProgress and hands it to a shared
 * ProgressBoard. All board state is guarded by one mutex, so the sinks of several workers may call
 * Update and Finish at once. Terminal mode keeps one line per job in job order and rewrites them
 * in place with escape sequences; plain mode remembers per job what it last printed and ends each
 * job with a line written by Finish.
 */
#include "host/jobs/ProgressBoard.h"

#include <algorithm>
#include <sys/ioctl.h>
#include <unistd.h>

#include "host/text/Messages.h"

// With no files the file's own percent is used. Otherwise the finished files are file minus one:
// file 2 of 4 at 50% gives (1*100+50)/4 = 37.
int JobPercent(const JobProgress& p)
{
    if (p.fileCount == 0)
        return std::clamp(p.percent, 0, 100);
    const int done = int(std::min(p.file, p.fileCount)) - 1;
    return std::clamp((std::max(done, 0) * 100 + std::clamp(p.percent, 0, 100)) / int(p.fileCount), 0, 100);
}

std::string FormatProgressLine(const JobProgress& p)
{
    std::string state = Tr("failed");
    if (p.outcome == JobOutcome::Running)
        state = std::to_string(std::min(JobPercent(p), 99)) + "%";
    else if (p.outcome == JobOutcome::Succeeded)
        state = "100%";
    return Formatted(Tr("[%zu/%zu] %s: file %zu of %zu, %s"), p.job, p.jobCount, p.name.c_str(), p.file, p.fileCount,
                     state.c_str());
}

ProgressBoard::ProgressBoard(Mode mode, std::FILE* stream) : mode_(mode), stream_(stream) {}

// With the lines cleared, the terminal redraw only erases what is shown and leaves the cursor
// where the board began.
ProgressBoard::~ProgressBoard()
{
    std::lock_guard lock(mutex_);
    lines_.clear();
    if (mode_ == Mode::Terminal)
        Redraw();
}

void ProgressBoard::Update(const JobProgress& progress)
{
    std::lock_guard lock(mutex_);
    if (mode_ == Mode::Quiet)
        return;
    if (mode_ == Mode::Plain) {
        // A line when a job starts and whenever one of its files is done but the last, whose
        // line waits for the job's outcome.
        const bool started = plainFile_.emplace(progress.job, 0).second;
        // emplace adds 0 only for a job not seen before, so started is true on its first update
        // alone; plainFile_ then holds the highest file already printed as done.
        plainLast_[progress.job] = progress;
        auto& printedFile = plainFile_[progress.job];
        // A file counts as done at 100%: with 3 files, files 1 and 2 at 100% each print a line,
        // file 3 at 100% prints nothing and Finish prints the outcome.
        const bool fileDone = progress.percent >= 100 && printedFile < progress.file;
        if (fileDone)
            printedFile = progress.file;
        if (started || (fileDone && progress.file < progress.fileCount)) {
            std::fprintf(stream_, "%s\n", FormatProgressLine(progress).c_str());
            std::fflush(stream_);
        }
        return;
    }
    const bool isNew = lines_.count(progress.job) == 0;
    lines_[progress.job] = FormatProgressLine(progress);
    const auto now = std::chrono::steady_clock::now();
    // A new job is drawn at once; other updates redraw at most every 100 ms, and the latest line
    // is kept for the next draw.
    if (isNew || now - lastDraw_ > std::chrono::milliseconds(100)) {
        lastDraw_ = now;
        Redraw();
    }
}

void ProgressBoard::Finish(size_t job, bool succeeded)
{
    std::lock_guard lock(mutex_);
    const auto last = plainLast_.find(job);
    // Only plain mode prints here; a quiet board stored nothing for the job, so last is end and
    // nothing is printed.
    if (mode_ == Mode::Plain && last != plainLast_.end()) {
        JobProgress ended = last->second;
        ended.outcome = succeeded ? JobOutcome::Succeeded : JobOutcome::Failed;
        // A successful job is shown at its last file, so the line reads file m of m.
        if (succeeded)
            ended.file = ended.fileCount;
        std::fprintf(stream_, "%s\n", FormatProgressLine(ended).c_str());
        std::fflush(stream_);
    }
    if (last != plainLast_.end())
        plainLast_.erase(last);
    plainFile_.erase(job);
    if (lines_.erase(job) && mode_ == Mode::Terminal)
        Redraw();
}

void ProgressBoard::Redraw()
{
    winsize size{};
    // Lines are cut to one column less than the terminal, or to 79 when the size is unknown, so
    // none wraps: a wrapped line would take two rows and the cursor-up count would fall short.
    const size_t width = ioctl(fileno(stream_), TIOCGWINSZ, &size) == 0 && size.ws_col > 1 ? size.ws_col - 1 : 79;
    std::string text;
    // ESC[nF moves up to the start of the n lines drawn last and ESC[J clears from there down, so
    // the new set replaces the old one even when it has fewer lines.
    if (drawn_ > 0)
        text += "\x1b[" + std::to_string(drawn_) + "F";
    text += "\x1b[J";
    for (const auto& [job, line] : lines_)
        text += line.substr(0, width) + "\n";
    drawn_ = lines_.size();
    std::fputs(text.c_str(), stream_);
    std::fflush(stream_);
}

JobProgressSink::JobProgressSink(ProgressBoard& board, size_t job, size_t jobCount, const std::string& name,
                                 const wxArrayString& files)
    : board_(board), files_(files)
{
    progress_.job = job;
    progress_.jobCount = jobCount;
    progress_.name = name;
    progress_.file = 1;
    progress_.fileCount = size_t(files.size());
    // The job is reported at once as file 1 of m, which gives its starting line in plain mode and
    // its new line on a terminal.
    board_.Update(progress_);
}

int JobProgressSink::ReportProgress(const wxString& path, int percent)
{
    // Files of a job are converted in order; a path that appears twice keeps its first place.
    const int index = files_.Index(path);
    // The file number only moves forward; a path not in the job's list keeps the current file and
    // updates only the percent.
    if (index != wxNOT_FOUND && size_t(index) + 1 >= progress_.file)
        progress_.file = size_t(index) + 1;
    progress_.percent = percent;
    board_.Update(progress_);
    return 0;
}
