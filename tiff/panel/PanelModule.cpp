// The panel module's one export, which the plug-in looks up when a host first asks for a panel.
#include "Plugin/common/FBPlugin.h"
#include "tiff/panel/TiffPanel.h"

extern "C" FB_PLUGIN_EXPORT const TiffPanelCalls* GetTiffPanelCalls()
{
    return &TiffPanel();
}
