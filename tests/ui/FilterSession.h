// One settings session of the filter, driven as a host drives it: capabilities, restore, panel
// creation, store.
#pragma once

#include <initializer_list>
#include <utility>
#include <wx/string.h>

#include "tiff/TIFF.h"
#include "Plugin/common/SettingsMap.h"
#include "ui/ImageSizePanelWithResolutionTIFF.h"

using StoredSettings = std::initializer_list<std::pair<const char*, const char*>>;

class FilterSession {
public:
    explicit FilterSession(const wxString& capabilities);

    // Restores a settings node whose "UI" element holds these keys and values.
    void Restore(StoredSettings stored);
    ImageSizePanelWithResolutionTIFF* Open(wxWindow* parent);
    // The filter's StoreSettings; `saved` receives the keys of the "UI" element it wrote.
    int Store(SettingsMap& saved);

private:
    TIFF filter_;
};
