/*
 * Turns a folder into a fetchbin. It checks that the folder is not one already and is a folder or
 * does not exist yet, and reads the capabilities. It then creates the folder with Work, Fail and
 * Done, writes the capabilities file, and finally writes a Folder.cfg that enables the fetchbin
 * with those paths. Every refusal is thrown before anything is created.
 */
#include "host/commands/InitCommand.h"

#include <cstdio>

#include "Plugin/common/folder/FolderConfigWriter.h"
#include "host/config/FetchbinLayout.h"
#include "host/jobs/OutputNames.h"
#include "host/config/ServerSetup.h"
#include "host/text/WxText.h"
#include "host/text/Messages.h"

namespace fs = std::filesystem;

int InitCommand(const CommandLine& command)
{
    fs::path folder = fs::absolute(command.operands.front()).lexically_normal();
    if (folder.filename().empty())  // "Scans/" is the fetchbin Scans, not one without a name
        folder = folder.parent_path();
    // A Folder.cfg alone is enough to refuse the folder.
    if (fs::exists(folder / kFolderConfigName))
        throw UsageError(Formatted(Tr("%s is a fetchbin already (it has a Folder.cfg)"), folder.c_str()));
    if (fs::exists(folder) && !fs::is_directory(folder))
        throw UsageError(Formatted(Tr("%s is not a folder"), folder.c_str()));
    // Read before anything is created, so bad capabilities leave the disk untouched.
    const wxString capabilities = ReadCapabilities(command.capabilities);

    const FetchbinLayout layout = DefaultLayout(folder);
    // Missing parents are created and existing folders are accepted.
    for (const fs::path* f : {&layout.folder, &layout.work, &layout.fail, &layout.done})
        fs::create_directories(*f);
    WriteFileAtomically(folder / kCapabilitiesName, Utf8(capabilities));

    FetchbinInfo info;
    // The fetchbin takes the folder's own name, e.g. Scans for /data/Scans.
    info.name = ToWx(folder.filename());
    info.Enable = true;
    FetchbinPaths paths;
    paths.Failfolder = ToWx(layout.fail);
    paths.Workfolder = ToWx(layout.work);
    paths.Movefolder = ToWx(layout.done);
    paths.Fetchbin = ToWx(folder);
    wxString written;
    // Only the name, the enable flag and the four paths are filled; every other section is passed
    // empty.
    WriteFolderConfig(ToWx(folder / kFolderConfigName), info, JobSettingMap(), paths, wxXmlNode(),
                      ImposeSettingMap(), PreflightList(), written);
    // The file's existence is checked, and a missing Folder.cfg ends the command with an I/O
    // error.
    if (!fs::exists(folder / kFolderConfigName))
        throw fs::filesystem_error("cannot write", folder / kFolderConfigName,
                                   std::make_error_code(std::errc::io_error));
    std::printf(Tr("%s is a fetchbin: %s, %s, Work, Fail and Done\n"), folder.c_str(), kFolderConfigName,
                kCapabilitiesName);
    return 0;
}
