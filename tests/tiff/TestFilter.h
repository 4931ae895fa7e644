// Helpers for tests that drive a TIFF filter object as a host does.
#pragma once

#include <memory>
#include <wx/xml/xml.h>

#include "Plugin/common/FBPlugin.h"
#include "tests/common/TestSupport.h"
#include "tiff/TIFF.h"

// Loads job settings from the text of a settings document.
inline void LoadJobSettingsFromText(TIFF& filter, const wxString& text)
{
    auto document = ParseXml(text);
    EXPECT_EQ(filter.LoadJobSettings(document->GetRoot()), 0);
}

// Owns the job records the filter appends, as the host's job vector does.
struct OwnedJobs {
    JobVector jobs;
    OwnedJobs() = default;
    OwnedJobs(const OwnedJobs&) = delete;
    OwnedJobs& operator=(const OwnedJobs&) = delete;
    ~OwnedJobs()
    {
        for (ReadyToProcessJobInfo* job : jobs)
            delete job;
    }
};
