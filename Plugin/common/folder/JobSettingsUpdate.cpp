#include "Plugin/common/folder/JobSettingsUpdate.h"

#include <algorithm>
#include <wx/thread.h>
#include <wx/xml/xml.h>

#include "Plugin/common/core/xml/FindElement.h"
#include "Plugin/common/folder/FolderConfigFile.h"
#include "Plugin/common/folder/FolderConfigLock.h"
#include "Plugin/common/folder/SettingsSections.h"

namespace {

bool HoldsKeyIgnoringCase(const JobSettingMap& settings, const wxString& key)
{
    return std::any_of(settings.begin(), settings.end(),
                       [&](const auto& entry) { return entry.first.IsSameAs(key, false); });
}

// Puts the rebuilt section where the old one stood; a file without one gets it after its paths,
// where a written Folder.cfg has it.
void ReplaceJobSetting(wxXmlNode* root, const JobSettingMap& settings)
{
    wxXmlNode* section = NewJobSettingElement(settings);
    if (wxXmlNode* old = FindElement(root, "JobSetting", false)) {
        wxXmlNode* parent = old->GetParent();
        parent->InsertChildAfter(section, old);
        parent->RemoveChild(old);
        delete old;
    } else if (wxXmlNode* paths = FindElement(root, "Paths", false)) {
        root->InsertChildAfter(section, paths);
    } else {
        root->AddChild(section);
    }
}

}  // namespace

int AddMissingJobSettings(const wxString& folder, const wxArrayString& keys, const wxArrayString& values)
{
    const wxString path = FolderConfigPath(folder);
    wxCriticalSectionLocker lock(FolderConfigLock());
    wxXmlDocument document;
    if (!LoadFolderConfig(path, document))
        return 0;
    JobSettingMap settings;
    // The fetchbin's section is the root's own: a JobSetting deeper down (inside a filter's
    // settings, say) belongs to whoever wrote it and is carried over untouched.
    ReadJobSettingsSection(FindElement(document.GetRoot(), "JobSetting", false), settings);

    bool added = false;
    for (size_t i = 0; i < std::min(keys.size(), values.size()); ++i) {
        wxString key = keys[i];
        key.Trim(true);
        if (HoldsKeyIgnoringCase(settings, key))
            continue;
        settings[key] = JobSettingValue{values[i], values[i], values[i]};
        added = true;
    }
    if (added) {
        ReplaceJobSetting(document.GetRoot(), settings);
        SaveFolderConfig(document, path);
    }
    return 0;
}
