#include "Plugin/common/PaperMapping.h"

#include "Plugin/common/NumberText.h"

namespace {
wxString Points(double value)
{
    return FormatDecimal(value, 6);
}
}

void ApplyPaperToSettings(const SheetInfoEntry& paper, SettingsMap& settings)
{
    settings["FORCEPAGESIZEX"] = Points(paper.Width);
    settings["FORCEPAGESIZEY"] = Points(paper.Height);
    // The server's imageable area is given as Left, Top, Right, Bottom and stored in that order.
    settings["IMAGEEABLESIZELLX"] = Points(paper.Left);
    settings["IMAGEEABLESIZELLY"] = Points(paper.Top);
    settings["IMAGEEABLESIZEURX"] = Points(paper.Right);
    settings["IMAGEEABLESIZEURY"] = Points(paper.Bottom);
    settings["PAGESIZE_COMMAND"] = paper.PSCommand;
}
