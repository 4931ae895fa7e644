/*
 * Parses the run command's options, makes the output folder, reads the sample server document and
 * loads the plug-in, then has one filter object collect the inputs into jobs and process each with
 * PDF settings. The plug-in is initialized before an instance is requested, and the instance is
 * released before uninitialize. RunJobs deletes each collected job once it is reported. The exit
 * status becomes 1 for refused or failed files and 2 when setup fails.
 */
#include "host/RunCommand.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/xml/xml.h>

#include "host/PluginLibrary.h"

namespace {

void Print(FILE* stream, const wxString& line)
{
    // utf8_str's buffer lives until the end of this statement, which covers the fprintf.
    std::fprintf(stream, "%s\n", static_cast<const char*>(line.utf8_str()));
}

int Usage()
{
    Print(stderr, "usage: fetchbin run [--out DIR] FILE...");
    return 2;
}

// The sample server document of the repository that the program was built in.
wxString SampleServerDocumentPath()
{
    wxFileName path(wxStandardPaths::Get().GetExecutablePath());
    // RemoveLastDir leaves the parent of the program's folder: for /repo/build/fetchbin the result
    // is /repo/samples/server.xml.
    path.RemoveLastDir();
    path.AppendDir("samples");
    path.SetFullName("server.xml");
    return path.GetFullPath();
}

bool ReadText(const wxString& path, wxString& text)
{
    wxFFile file(path, "rb");
    // Read as bytes and decoded as UTF-8; false when the file cannot be opened or read.
    return file.IsOpened() && file.ReadAll(&text, wxConvUTF8);
}

wxXmlNode* Setting(const char* key, const char* value)
{
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, key);
    // The value goes into a text child node, the form in which wx stores an element's content.
    element->AddChild(new wxXmlNode(wxXML_TEXT_NODE, "text", value));
    return element;
}

// The settings node a fetchbin would keep: the defaults, but PDF instead of TIFF output.
std::unique_ptr<wxXmlNode> PdfSettings()
{
    auto settings = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "Settings");
    auto* ui = new wxXmlNode(wxXML_ELEMENT_NODE, "UI");
    ui->AddChild(Setting("OUTPUTFILETYPETIFF", "0"));
    ui->AddChild(Setting("OUTPUTFILETYPEPS", "0"));
    ui->AddChild(Setting("OUTPUTFILETYPEPDF", "1"));
    settings->AddChild(ui);
    return settings;
}

int RunJobs(FBPlugin& filter, const wxString& capabilities, const wxArrayString& inputs,
            const wxString& outputFolder)
{
    filter.SetServerCapabilities(capabilities);
    // The node is freed at the end of this statement, so only what LoadJobSettings copies out of
    // it survives.
    filter.LoadJobSettings(PdfSettings().get());
    wxArrayString unused, rejected;
    JobVector jobs;
    filter.CollectJobsFromFiles(inputs, unused, rejected, jobs);

    // A single rejected file already sets the status to 1, even if every job then converts.
    int exitStatus = rejected.empty() ? 0 : 1;
    for (const wxString& path : rejected)
        Print(stdout, "not a TIFF, left alone: " + path);
    for (ReadyToProcessJobInfo* job : jobs) {
        wxString outputName;
        // Zero means success; any other status is turned into a message through GetErrorMessage.
        const int status = filter.ProcessJob(nullptr, *job, outputFolder, outputName, nullptr);
        if (status == 0) {
            Print(stdout, job->files[0] + " -> " + wxFileName(outputFolder, outputName).GetFullPath());
        } else {
            wxString message;
            filter.GetErrorMessage(status, message);
            Print(stdout, wxString::Format("%s: %s (%d)", job->files[0], message, status));
            exitStatus = 1;
        }
        // Each collected job is heap-allocated and handed to this loop, which deletes it once it
        // is reported.
        delete job;
    }
    return exitStatus;
}

}  // namespace

int RunRunCommand(int count, char** arguments)
{
    wxString outputFolder = ".";
    wxArrayString inputs;
    for (int i = 0; i < count; ++i) {
        // When --out is the last argument it falls through to the dash check and gives usage; a
        // later --out replaces an earlier one.
        if (std::strcmp(arguments[i], "--out") == 0 && i + 1 < count)
            outputFolder = wxString(arguments[++i]);
        else if (arguments[i][0] == '-')
            return Usage();
        else
            inputs.push_back(wxString(arguments[i]));
    }
    if (inputs.empty())
        return Usage();

    wxFileName folder = wxFileName::DirName(outputFolder);
    folder.MakeAbsolute();
    // With wxPATH_MKDIR_FULL, missing parents are made and an existing folder counts as success.
    if (!folder.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        Print(stderr, "fetchbin: cannot make the output folder " + folder.GetPath());
        return 2;
    }
    const wxString serverPath = SampleServerDocumentPath();
    wxString capabilities;
    if (!ReadText(serverPath, capabilities)) {
        Print(stderr, "fetchbin: cannot read the server document " + serverPath);
        return 2;
    }

    const wxString pluginPath = DefaultPluginPath();
    PluginLibrary plugin;
    if (!plugin.Load(pluginPath)) {
        Print(stderr, "fetchbin: cannot use the plug-in " + pluginPath + ": " + plugin.GetError());
        return 2;
    }
    plugin.initialize();
    FBPlugin* filter = plugin.getInstance(wxString());
    // Stays 2 unless RunJobs runs, so a plug-in that gives no filter object ends as a setup
    // failure.
    int exitStatus = 2;
    if (filter)
        exitStatus = RunJobs(*filter, capabilities, inputs, folder.GetPath());
    else
        Print(stderr, "fetchbin: the plug-in " + pluginPath + " created no filter object");
    // Release and uninitialize run on both paths, so the plug-in is always shut down in order.
    plugin.releaseInstance(filter);
    plugin.uninitialize();
    return exitStatus;
}
