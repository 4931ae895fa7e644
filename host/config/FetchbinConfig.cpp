/*
 * Turns a fetchbin's Folder.cfg into what watch and settings need: its layout, its capability text
 * and its filter's settings. ReadFetchbinLayout checks the folder, takes Work, Fail and Done from
 * Paths and the output folder from Paths/Outputfolder. Each of these goes through Resolve, so
 * relative or outdated absolute paths land inside the folder as it is now. ReadFetchbinSettings
 * uses the UI saved in Folder.cfg, or FreshSettings when there is none.
 */
#include "host/config/FetchbinConfig.h"

#include "Plugin/common/folder/FetchbinInfo.h"
#include "host/config/ServerSetup.h"
#include "host/config/SettingsDocument.h"
#include "host/text/WxText.h"
#include "host/text/Messages.h"

namespace fs = std::filesystem;

namespace {

// A fetchbin moved or renamed after Folder.cfg was written keeps its layout: a folder configured
// inside the place recorded as the fetchbin lies at the same place inside the fetchbin now, not
// back at the old place (where its Work, Fail and Done would be made again, and the fetchbin's
// own folders would become jobs).
fs::path Resolve(const fs::path& folder, const fs::path& recorded, const wxString& configured,
                 const fs::path& fallback)
{
    // An unset path takes the default: Work, Fail or Done inside the folder, or, for the output,
    // the resolved Done.
    if (configured.empty())
        return fallback;
    const fs::path path = PathFromWx(configured);
    if (!path.is_absolute())
        return folder / path;
    if (recorded.is_absolute()) {
        // Example: recorded /old/Scans and configured /old/Scans/Work give "Work", so
        // /new/Scans/Work. Configured /old/Scans gives "." and so the folder itself. Configured
        // /srv/Out gives "../../srv/Out", which starts with "..", so it is kept as it is.
        const fs::path inside = path.lexically_normal().lexically_relative(recorded.lexically_normal());
        if (!inside.empty() && *inside.begin() != "..")
            return inside == "." ? folder : folder / inside;
    }
    return path;
}

wxString OutputFolderOf(const wxXmlNode* root)
{
    // Returns the value of the first attribute of the first Outputfolder in any Paths section; the
    // attribute's name is not checked.
    for (const wxXmlNode* section = root->GetChildren(); section; section = section->GetNext())
        if (section->GetName() == "Paths")
            for (const wxXmlNode* entry = section->GetChildren(); entry; entry = entry->GetNext())
                if (entry->GetName() == "Outputfolder" && entry->GetAttributes())
                    return entry->GetAttributes()->GetValue();
    return {};
}

}  // namespace

const std::vector<SettingOverride> kPdfOutput = {
    {"OUTPUTFILETYPEPDF", "1"}, {"OUTPUTFILETYPEPS", "0"}, {"OUTPUTFILETYPETIFF", "0"}};

std::vector<SettingOverride> FreshSettings(const wxString& capabilities)
{
    // The PDF keys come first and the paper keys after them; a server that lists no paper leaves
    // only the three output keys.
    std::vector<SettingOverride> settings = kPdfOutput;
    for (SettingOverride& paper : DefaultPaperSettings(capabilities))
        settings.push_back(std::move(paper));
    return settings;
}

FetchbinLayout ReadFetchbinLayout(const fs::path& folder)
{
    const fs::path config = folder / kFolderConfigName;
    std::error_code ec;
    if (!fs::exists(folder, ec))
        throw SettingsError(Formatted(Tr("%s: no such folder"), folder.c_str()));
    if (!fs::is_directory(folder, ec))
        throw SettingsError(Formatted(Tr("%s is not a folder"), folder.c_str()));
    if (!fs::is_regular_file(config))
        throw SettingsError(Formatted(Tr("%s is not a fetchbin (no Folder.cfg): make it one with fetchbin init %s"),
                                      folder.c_str(), folder.c_str()));
    // Folder.cfg is read twice: here for Outputfolder, and by path in ReadPaths for the other
    // folders. Loading it first refuses a file that is oversized or not XML, with a reason.
    const auto document = LoadXmlFile(config);
    FetchbinPaths paths;
    ReadPaths(ToWx(config), paths);
    const FetchbinLayout defaults = DefaultLayout(folder);
    const fs::path recorded = PathFromWx(paths.Fetchbin);
    FetchbinLayout layout;
    layout.folder = folder;
    layout.work = Resolve(folder, recorded, paths.Workfolder, defaults.work);
    layout.fail = Resolve(folder, recorded, paths.Failfolder, defaults.fail);
    layout.done = Resolve(folder, recorded, paths.Movefolder, defaults.done);
    // The fallback is the resolved Done rather than the default, so a configured Done also moves
    // the outputs when no Outputfolder is set.
    layout.output = Resolve(folder, recorded, OutputFolderOf(document->GetRoot()), layout.done);
    return layout;
}

wxString ReadFetchbinCapabilities(const fs::path& folder)
{
    return ReadCapabilities((folder / kCapabilitiesName).string());
}

std::unique_ptr<wxXmlNode> ReadFetchbinSettings(const fs::path& folder, const wxString& filterId)
{
    const auto document = LoadXmlFile(folder / kFolderConfigName);
    // A saved UI is copied as it is, with no overrides; only a fetchbin never configured gets PDF
    // and the default paper.
    if (const wxXmlNode* ui = FindFilterUi(document->GetRoot(), filterId))
        return BuildSettingsNode(ui, {});
    return BuildSettingsNode(nullptr, FreshSettings(ReadFetchbinCapabilities(folder)));
}
