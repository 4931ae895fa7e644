/*
 * Reads a job's settings into a PageLayout. DerivePageLayout chooses the page from the stored
 * page-size name, passes the size-mode keys to the reader of the first mode whose flag is set, and
 * then parses the image position, the page, the printable area and auto-rotation. All lengths end
 * up in points.
 */
#include "tiff/PageLayout.h"

#include "Plugin/common/NumberText.h"
#include "ui/Units.h"

namespace {

void ReadCustomSize(SettingsMap& settings, PageLayout& layout)
{
    layout.customSize = true;
    ParseDecimal(settings["ORIGINALWIDTH"], layout.customWidth);
    ParseDecimal(settings["ORIGINALHEIGHT"], layout.customHeight);
    if (IsFlagSet(settings, "CONTRAINPROPORTION"))
        layout.constrainProportions = true;
    if (IsFlagSet(settings, "ORIGINALWIDTHOPTION"))
        layout.widthGiven = true;
    if (IsFlagSet(settings, "ORIGINALHEIGHTOPTION"))
        layout.heightGiven = true;
    // The width and height are read in the units the settings name and converted here, after the
    // flags, into points, the unit of every other layout length.
    ConvertLength(layout.customWidth, UnitOfLabel(settings["ORIGINALWIDTHUNIT"]), UNIT_POINT);
    ConvertLength(layout.customHeight, UnitOfLabel(settings["ORIGINALHEIGHTUNIT"]), UNIT_POINT);
}

void ReadForcedResolution(SettingsMap& settings, PageLayout& layout)
{
    // customSize is cleared because the placement tests it before forceResolution. If it stayed
    // set, the custom size would win.
    layout.customWidth = layout.customHeight = 0;
    layout.forceResolution = true;
    layout.customSize = false;
    // Unlike the other numbers, a resolution that does not parse reads as 0.
    double resolution = 0;
    ParseDecimal(settings["RESOLUTION"], resolution);
    layout.resolution = static_cast<float>(resolution);
    layout.resolutionUnit = static_cast<uint32_t>(ResolutionUnitOfLabel(settings["RESOLUTIONUNIT"]));
}

void ReadAutoScale(SettingsMap& settings, PageLayout& layout)
{
    // customSize is cleared because the placement tests it before autoScale.
    layout.customSize = false;
    layout.autoScale = true;
    if (IsFlagSet(settings, "SCALETOPRINT"))
        layout.scaleToPrintableArea = true;
    // Fit to page takes precedence, so this call sets at most one of fitToPage and shrinkToFit.
    if (IsFlagSet(settings, "FITTOPAGE"))
        layout.fitToPage = true;
    else if (IsFlagSet(settings, "SHRINKTOFIT"))
        layout.shrinkToFit = true;
}

// The first mode whose flag is set decides; the keys of later modes are not read.
void ReadSizeMode(SettingsMap& settings, PageLayout& layout)
{
    // Original size sets no mode flag of its own. The image keeps its natural size unless an
    // earlier call set a mode flag, because flags are never cleared here.
    if (IsFlagSet(settings, "ORIGINALSIZE"))
        layout.customWidth = layout.customHeight = 0;
    else if (IsFlagSet(settings, "CUSTOMSIZE"))
        ReadCustomSize(settings, layout);
    else if (IsFlagSet(settings, "FORCERESOLUTION"))
        ReadForcedResolution(settings, layout);
    else if (IsFlagSet(settings, "FORCEAUTOSCALE"))
        ReadAutoScale(settings, layout);
}

}  // namespace

void DerivePageLayout(SettingsMap& settings, PageLayout& layout)
{
    const wxString stored = settings["DEFAULTPAGESIZE"];  // the read also saves the key from now on
    // Looked up without the index read, which would add the key to what is saved.
    const auto custom = settings.find("CUSTOMPAGESIZE");
    // Only the exact text "1" counts as a chosen custom page. A custom page keeps the fixed paper
    // given by the page numbers below.
    const bool customPage = custom != settings.end() && custom->second == "1";
    layout.pageChoice = customPage ? PageChoice::Paper : PageChoiceOfStoredName(stored);
    ReadSizeMode(settings, layout);
    layout.imagePosition = static_cast<uint32_t>(ImagePositionCode(settings["IMAGEPOSITION"]));
    // If printableRight or printableTop is left at 0, the placement uses the whole page as the
    // printable area.
    ParseDecimal(settings["FORCEPAGESIZEX"], layout.pageWidth);
    ParseDecimal(settings["FORCEPAGESIZEY"], layout.pageHeight);
    ParseDecimal(settings["IMAGEEABLESIZELLX"], layout.printableLeft);
    ParseDecimal(settings["IMAGEEABLESIZELLY"], layout.printableBottom);
    ParseDecimal(settings["IMAGEEABLESIZEURX"], layout.printableRight);
    ParseDecimal(settings["IMAGEEABLESIZEURY"], layout.printableTop);
    if (IsFlagSet(settings, "AUTOROTATE"))
        layout.autoRotate = true;
}
