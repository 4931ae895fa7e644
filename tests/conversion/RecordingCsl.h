// A stand-in for kyvcsl, linked in its place: it records every call with its arguments, serves
// images from a script, and fails the call the script names.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ScriptedImage {
    uint32_t width, height, xResolution, yResolution;
};

struct CslScript {
    std::map<std::string, std::vector<ScriptedImage>> inputs;  // by path; others cannot be opened
    std::string failingCall;  // e.g. "doProcess"; the occurrence below returns -1
    int failingOccurrence = 1;
    bool createFails = false;
};

// Clears the log and installs the script.
void ResetRecordingCsl(const CslScript& script);
// One line per call, e.g. "setFileNameOut(/out/a.pdf, 10, 1)"; progress lines are added by the
// test's sink into the same log.
std::vector<std::string>& CslLog();
// More than one process alive at once, or a process left alive, is an error of the caller.
int LiveProcesses();
int MostLiveProcesses();
