// The numeric page, printable area, size mode and scaling record that places every image.
#pragma once

#include <cstdint>
#include <vector>

#include "Plugin/common/CapabilityDocument.h"
#include "Plugin/common/PageChoice.h"
#include "Plugin/common/SettingsMap.h"

struct PageLayout {
    bool customSize = false;
    bool constrainProportions = false;
    bool widthGiven = false;
    bool heightGiven = false;
    double customWidth = 0;   // points
    double customHeight = 0;  // points
    bool forceResolution = false;
    float resolution = 600.0f;
    uint32_t resolutionUnit = 0;  // 0 pixels per inch, 1 pixels per centimetre
    double pageWidth = 595.0;
    double pageHeight = 843.0;
    double printableLeft = 12.1;
    double printableBottom = 12.0;
    double printableRight = 583.0;
    double printableTop = 830.0;
    uint32_t imagePosition = 4;  // 0 bottom left, 1 top left, 2 top right, 3 bottom right, 4 centre
    bool autoScale = false;
    bool fitToPage = false;
    bool shrinkToFit = false;
    bool autoRotate = false;
    bool scaleToPrintableArea = false;
    // A page made for each image instead of the paper above; best fit chooses among `papers`.
    PageChoice pageChoice = PageChoice::Paper;
    std::vector<SheetInfoEntry> papers;
    // Shrinks an image that its page cannot hold to fit it: best fit's answer to an oversize image.
    bool fitOversizeToPage = false;
};

// Updates the layout from the settings. Flags are only ever set, never cleared; a number that
// does not parse leaves its field as it was. The page choice follows DEFAULTPAGESIZE unless a
// custom page size is chosen; the papers are the caller's to fill.
void DerivePageLayout(SettingsMap& settings, PageLayout& layout);
