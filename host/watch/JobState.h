// The state of one watched job, kept in its job folder so that a killed watch picks the job up
// where it stood: the input is never lost, and no output is delivered twice.
//
// A job folder under Work holds "job.state", "input/<the dropped entry>" and "out/<n>/" (one
// folder per filter job, each with a copy of Folder.cfg). The steps, each ending in an atomic
// rename or an atomic rewrite of the state:
//   Claimed    state written, then the input renamed into input/ (absent: it never came in);
//              `attempts` counts the conversions begun, so that a job that takes the watch down
//              is tried once more and then given up
//   Converted  every output complete in out/; delivering moves each one out (what is left in
//              out/ is what is not delivered yet)
//   Moving     the input is going to `destination` (Done or Fail); then the folder is removed
#pragma once

#include <optional>
#include <string>

enum class JobStage { Claimed, Converted, Moving };

struct JobState {
    JobStage stage = JobStage::Claimed;
    std::string input;        // the dropped entry's name
    unsigned attempts = 0;    // conversions begun
    bool succeeded = false;   // Converted, Moving
    std::string message;      // why it failed, or notes on a success; several lines allowed
    bool skippedNoted = false;  // the message lists entries skipped
    bool reducedNoted = false;  // the message lists images given a reduced form
    std::string destination;  // Moving: the full path the input goes to
    bool operator==(const JobState& o) const
    {
        return stage == o.stage && input == o.input && attempts == o.attempts && succeeded == o.succeeded && message == o.message &&
               skippedNoted == o.skippedNoted && reducedNoted == o.reducedNoted && destination == o.destination;
    }
};

std::string SerializeJobState(const JobState& state);
// None for text that is not a job state (a torn or foreign file).
std::optional<JobState> ParseJobState(const std::string& text);
