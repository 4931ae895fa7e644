/*
 * Reads a fetchbin's Folder.cfg into its folder layout and its filter settings, and reads its
 * capabilities file. Configured paths that are relative are taken below the fetchbin folder, and
 * empty ones fall back to defaults.
 */
#include "host/FetchbinConfig.h"

#include "Plugin/common/folder/FetchbinInfo.h"
#include "host/ServerSetup.h"
#include "host/SettingsDocument.h"
#include "host/WxText.h"

namespace fs = std::filesystem;

namespace {

fs::path Resolve(const fs::path& folder, const wxString& configured, const fs::path& fallback)
{
    // Empty configuration gives the fallback. A relative path such as "work" becomes folder/work,
    // and an absolute one is kept.
    if (configured.empty())
        return fallback;
    const fs::path path = PathFromWx(configured);
    return path.is_absolute() ? path : folder / path;
}

// Value of the first attribute of the first Outputfolder entry with attributes, within any Paths
// section. Returns empty when there is none.
wxString OutputFolderOf(const wxXmlNode* root)
{
    for (const wxXmlNode* section = root->GetChildren(); section; section = section->GetNext())
        if (section->GetName() == "Paths")
            for (const wxXmlNode* entry = section->GetChildren(); entry; entry = entry->GetNext())
                if (entry->GetName() == "Outputfolder" && entry->GetAttributes())
                    return entry->GetAttributes()->GetValue();
    return {};
}

}  // namespace

// Used when Folder.cfg has no user interface for the filter: PDF output on, PostScript and TIFF
// off.
const std::vector<SettingOverride> kPdfOutput = {
    {"OUTPUTFILETYPEPDF", "1"}, {"OUTPUTFILETYPEPS", "0"}, {"OUTPUTFILETYPETIFF", "0"}};

FetchbinLayout ReadFetchbinLayout(const fs::path& folder)
{
    const fs::path config = folder / kFolderConfigName;
    // Throws SettingsError when the folder has no Folder.cfg.
    if (!fs::is_regular_file(config))
        throw SettingsError(folder.string() + " is not a fetchbin (no Folder.cfg): make it one with fetchbin init " +
                            folder.string());
    const auto document = LoadXmlFile(config);
    FetchbinPaths paths;
    ReadPaths(ToWx(config), paths);
    const FetchbinLayout defaults = DefaultLayout(folder);
    FetchbinLayout layout;
    layout.folder = folder;
    layout.work = Resolve(folder, paths.Workfolder, defaults.work);
    layout.fail = Resolve(folder, paths.Failfolder, defaults.fail);
    layout.done = Resolve(folder, paths.Movefolder, defaults.done);
    // Without an Outputfolder, output goes to the resolved done folder, not the default one.
    layout.output = Resolve(folder, OutputFolderOf(document->GetRoot()), layout.done);
    return layout;
}

wxString ReadFetchbinCapabilities(const fs::path& folder)
{
    return ReadCapabilities((folder / kCapabilitiesName).string());
}

std::unique_ptr<wxXmlNode> ReadFetchbinSettings(const fs::path& folder, const wxString& filterId)
{
    const auto document = LoadXmlFile(folder / kFolderConfigName);
    if (const wxXmlNode* ui = FindFilterUi(document->GetRoot(), filterId))
        return BuildSettingsNode(ui, {});
    return BuildSettingsNode(nullptr, kPdfOutput);
}
