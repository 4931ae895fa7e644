// What the imaging library beside the plug-in says of the conversions this thread ran: the reason
// of the last failure ("scan.tif, image 3: strip 12 is damaged (...)") and the images it gave a
// reduced form. A library without these calls (an older one, another filter's) says nothing, and
// jobs are reported by their status codes alone.
#pragma once

#include <string>
#include <vector>

class PluginLibrary;

struct ImagingMessages {
    std::string failure;             // one line; empty when no call failed
    std::vector<std::string> notes;  // one line per image in a reduced form
};

// The messages since the last call on this thread, which are then forgotten: call it before a
// job to drop what earlier jobs left, and after it for the job's own.
ImagingMessages TakeImagingMessages(const PluginLibrary& plugin);
