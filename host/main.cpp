// fetchbin: converts files with the filter plug-in, keeps, configures and watches fetchbins.
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <wx/init.h>

#include "host/options/CommandLine.h"
#include "host/commands/InfoCommand.h"
#include "host/commands/InitCommand.h"
#include "host/plugin/PluginLibrary.h"
#include "host/text/Messages.h"
#include "host/commands/RunCommand.h"
#include "host/commands/SettingsCommand.h"
#include "host/config/SettingsDocument.h"
#include "host/commands/WatchCommand.h"
#include "host/text/FileNameText.h"
#include "host/worker/WorkerMain.h"
#include "host/worker/WorkerProcess.h"

namespace {

// Runs the parsed command and returns its exit status; exceptions are left for main to report.
int Dispatch(const CommandLine& command, int argc, char** argv)
{
    if (command.kind == CommandKind::Help) {
        // Asked for: standard output; a bare `fetchbin` is a usage error.
        const std::string text = command.operands.empty() ? UsageText() : CommandUsageText(command.operands[0]);
        std::fputs(text.c_str(), argc > 1 ? stdout : stderr);
        return argc > 1 ? 0 : 2;
    }
    if (command.kind == CommandKind::Version) {
        std::fputs(VersionText(), stdout);
        return 0;
    }
    // Only the settings window needs a display; everything else runs on a console toolkit.
    if (command.kind == CommandKind::Settings)
        return SettingsCommand(command, argv[0]);
    // The console toolkit is set up only after help, version and settings have returned, and it
    // stays alive until the chosen command returns.
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        std::fputs(Tr("fetchbin: cannot initialise wxWidgets\n"), stderr);
        return 2;
    }
    switch (command.kind) {
    case CommandKind::Info: return InfoCommand(command);
    case CommandKind::Run: return RunCommand(command);
    case CommandKind::Init: return InitCommand(command);
    case CommandKind::Watch: return WatchCommand(command);
    // Help, Version and Settings were handled above; any other kind ends with status 2.
    default: return 2;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // File names in the user's encoding; numbers keep the C locale.
    std::setlocale(LC_CTYPE, "");
    KeepFileNameBytes();
    LoadMessages();
    // A worker is started with exactly two arguments, the mode word and one more, and is
    // recognised before any parsing, so its arguments never reach ParseCommandLine or its usage
    // errors.
    if (argc == 3 && std::string(argv[1]) == kWorkerModeArgument) {
        wxInitializer toolkit;
        if (!toolkit.IsOk())
            return 2;
        LoadFilterMessages();
        return RunWorker(argv[2]);
    }
    // UsageError, PluginLoadError and SettingsError end with status 2 and any other std::exception
    // with 1; SettingsError derives from std::runtime_error, so its handler has to come before the
    // std::exception one to keep status 2.
    try {
        const CommandLine command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        return Dispatch(command, argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "fetchbin: %s\n", e.what());
        return 2;
    } catch (const PluginLoadError& e) {
        std::fprintf(stderr, "fetchbin: %s\n", e.what());
        return 2;
    } catch (const SettingsError& e) {
        std::fprintf(stderr, "fetchbin: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fetchbin: %s\n", e.what());
        return 1;
    }
}
