// The preflight of placed images: an image printed below a minimum resolution, or one that its
// page cuts off, gives a finding that names the file, the image and what is wrong.
#pragma once

#include <cstdint>
#include <vector>
#include <wx/string.h>

#include "platform/csl/kyvcsl.h"

// What the page makes of one image: its resolution on the page (pixels per inch, the lower of
// its two axes) and how far it reaches beyond each edge of the page, in points.
struct PlacedImage {
    double effectiveResolution = 0;
    double beyondLeft = 0, beyondRight = 0, beyondBottom = 0, beyondTop = 0;
};

// From the placement record, as kyvcsl draws it; a resolution of 0 counts as 72, as there.
PlacedImage MeasurePlacement(const CslPdfOptions& options, uint32_t pixelWidth, uint32_t pixelHeight,
                             uint32_t xResolution, uint32_t yResolution);

// One line for each fault of the image (none when it passes), in the user's language.
std::vector<wxString> PreflightFindings(const PlacedImage& placed, double minimumResolution,
                                        const wxString& fileName, int imageNumber);

// The settings keys that the host sets for a job to have its images checked.
struct PreflightRequest {
    bool enabled = false;
    double minimumResolution = 0;  // pixels per inch; 0 checks only what the page cuts off
    bool strict = false;           // a finding fails the job
    wxString reportName;           // a file in the output folder for the findings, one a line
};
PreflightRequest ReadPreflightRequest(const wxString& minimum, const wxString& strict, const wxString& report);
