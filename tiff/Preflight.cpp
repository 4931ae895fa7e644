/*
 * Measures where one placed image lands against its page and turns those measurements into
 * findings for the user. It also reads the preflight settings. MeasurePlacement works from the
 * same CslPdfOptions record the placement produces, PreflightFindings formats its result, and
 * ReadPreflightRequest parses the host's three settings values.
 */
#include "tiff/Preflight.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <wx/filename.h>
#include <wx/translation.h>

#include "Plugin/common/NumberText.h"

namespace {

// Less than this beyond an edge is arithmetic, not a cut.
constexpr double kEdgeTolerance = 0.5;

wxString Millimetres(double points)
{
    // FromCDouble writes in the C locale, so 72 points always appear as "25.4" with a point as the
    // decimal mark, whatever the user's locale.
    return wxString::FromCDouble(points * 25.4 / 72, 1);
}

}  // namespace

PlacedImage MeasurePlacement(const CslPdfOptions& options, uint32_t pixelWidth, uint32_t pixelHeight,
                             uint32_t xResolution, uint32_t yResolution)
{
    // A resolution of 0 counts as 72, the same default the placement uses, so the measurement
    // matches what kyvcsl draws.
    const double rx = xResolution ? xResolution : 72;
    const double ry = yResolution ? yResolution : 72;
    const bool turned = options.rotation == 90;
    // The factors run along the page's axes: a turned image's width lies along the page's height.
    const double alongImageWidth = turned ? options.scaleY : options.scaleX;
    const double alongImageHeight = turned ? options.scaleX : options.scaleY;
    PlacedImage placed;
    // Dividing by the scale factor gives pixels per inch on paper: 300 ppi with a factor of 0.5
    // prints at 600. The lower of the two axes is reported.
    placed.effectiveResolution = std::min(rx / alongImageWidth, ry / alongImageHeight);

    // Each size is in points along the image's own axes; for a turned image they are swapped onto
    // the page's axes. For example, 600 px at 300 ppi with a factor of 1 gives 144 points.
    double width = pixelWidth / rx * 72 * alongImageWidth;
    double height = pixelHeight / ry * 72 * alongImageHeight;
    if (turned)
        std::swap(width, height);
    // The offsets move the image's centre away from the page's centre. A 700-point-wide image
    // centred on a 595-point page therefore reaches 52.5 points beyond each side.
    const double centreX = options.pageWidth / 2 + options.offsetX;
    const double centreY = options.pageHeight / 2 + options.offsetY;
    placed.beyondLeft = std::max(0.0, width / 2 - centreX);
    placed.beyondRight = std::max(0.0, centreX + width / 2 - options.pageWidth);
    placed.beyondBottom = std::max(0.0, height / 2 - centreY);
    placed.beyondTop = std::max(0.0, centreY + height / 2 - options.pageHeight);
    return placed;
}

std::vector<wxString> PreflightFindings(const PlacedImage& placed, double minimumResolution,
                                        const wxString& fileName, int imageNumber)
{
    std::vector<wxString> findings;
    const wxString image = wxString::Format(wxGetTranslation("%s, image %d"), fileName, imageNumber);
    // The resolution is floored for display, so 299.6 ppi under a minimum of 300 shows as 299 and
    // never as the minimum itself.
    if (placed.effectiveResolution < minimumResolution)
        findings.push_back(image + ": " +
                           wxString::Format(wxGetTranslation("%d ppi on the page, below the minimum of %s ppi"),
                                            static_cast<int>(std::floor(placed.effectiveResolution)),
                                            wxString::FromCDouble(minimumResolution)));
    // The wordings are translation keys. All the edges are joined into one finding, so an image
    // cut at several edges gives a single line.
    const std::pair<double, const char*> edges[] = {{placed.beyondLeft, "%s mm at the left"},
                                                    {placed.beyondRight, "%s mm at the right"},
                                                    {placed.beyondTop, "%s mm at the top"},
                                                    {placed.beyondBottom, "%s mm at the bottom"}};
    wxString cut;
    for (const auto& [beyond, wording] : edges) {
        // An overhang of half a point, about 0.18 mm, or more counts as a cut.
        if (beyond >= kEdgeTolerance)
            cut += (cut.empty() ? "" : ", ") + wxString::Format(wxGetTranslation(wording), Millimetres(beyond));
    }
    if (!cut.empty())
        findings.push_back(image + ": " + wxString::Format(wxGetTranslation("cut off by the page: %s"), cut));
    return findings;
}

PreflightRequest ReadPreflightRequest(const wxString& minimum, const wxString& strict, const wxString& report)
{
    PreflightRequest request;
    double value = 0;
    // A minimum that does not parse, is negative, or is NaN leaves preflight disabled. A minimum
    // of 0 enables it with only the edge checks.
    if (!ParseDecimal(minimum, value) || !(value >= 0))
        return request;
    request.enabled = true;
    request.minimumResolution = value;
    // Only the exact text "1" makes the run strict.
    request.strict = strict == "1";
    // Only a plain name in the output folder: the report never lands anywhere else.
    if (!report.empty() && wxFileName(report).GetFullName() == report && report != "." && report != "..")
        request.reportName = report;
    return request;
}
