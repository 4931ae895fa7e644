// The settings as the host keeps them: a "UI" element with one child element per key.
#pragma once

#include "Plugin/common/SettingsMap.h"

class wxXmlNode;

// Copies every key of the first "UI" element at or below `node` (searched among its
// descendants) into the map; keys the document does not mention keep their values. False when
// there is no "UI" element.
bool ReadSettingsElement(const wxXmlNode* node, SettingsMap& settings);
// A new "UI" element holding every entry of the map; the caller owns it.
wxXmlNode* MakeSettingsElement(const SettingsMap& settings);
