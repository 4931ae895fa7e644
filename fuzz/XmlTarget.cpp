// The XML side: the input is a document handed to the safe loader, the capability readers, the
// Folder.cfg readers and job-settings update, and the settings readers of the host and the filter.
#include <cstdlib>
#include <memory>
#include <wx/init.h>
#include <wx/xml/xml.h>

#include "Plugin/common/CapabilityDocument.h"
#include "Plugin/common/core/xml/XmlLoad.h"
#include "Plugin/common/folder/FetchbinInfo.h"
#include "Plugin/common/folder/JobSettingsUpdate.h"
#include "Plugin/common/folder/SettingsSections.h"
#include "fuzz/ScratchFolder.h"
#include "host/config/SettingsDocument.h"
#include "tiff/SettingsXml.h"

namespace {

// A toolkit assertion is a fault like any other: it stops the run with the input that caused it.
void AbortOnToolkitAssert(const wxString&, int, const wxString&, const wxString&, const wxString&) { std::abort(); }

void ReadAsCapabilities(const uint8_t* data, size_t size)
{
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    HasFetchbinsFeature(text);
    IsCapabilitySet(text, "FB_TIFF_FILTER");
    std::vector<SheetInfoEntry> sheets;
    ParseSheetInfo(text, sheets);
    CustomPageSizeLimits limits;
    ParseCustomPageSizeInfo(text, limits);
    wxString unit;
    GetUnits(text, unit);
    GetOSUnit(text, unit);
}

void ReadAsFolderConfig(const std::string& folder)
{
    const wxString path = wxString::FromUTF8(folder + "/Folder.cfg");
    JobSettingMap jobSettings;
    ReadJobSettings(path, jobSettings);
    ImposeSettingMap imposeSettings;
    ReadImposeSettings(path, imposeSettings);
    PreflightList preflight;
    ReadPreflightSettings(path, preflight);
    wxXmlNode filterSetting;
    ReadFilterSetting(path, filterSetting);
    FetchbinInfo info;
    ReadFetchbinInfo(path, info);
    FetchbinPaths paths;
    ReadPaths(path, paths);
    wxArrayString keys, values;
    keys.Add("Copies");
    values.Add("2");
    AddMissingJobSettings(wxString::FromUTF8(folder), keys, values);
}

void ReadAsSettings(const std::string& path)
{
    try {
        const auto document = LoadXmlFile(path);
        const wxXmlNode* ui = FindFilterUi(document->GetRoot(), "KYV.TIFF.1");
        const auto settings = BuildSettingsNode(ui, {{"Copies", "3"}});
        SettingValue(*settings, "Copies", "");
        SettingsMap map;
        ReadSettingsElement(settings.get(), map);
        const std::unique_ptr<wxXmlNode> written(MakeSettingsElement(map));
    } catch (const SettingsError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer toolkit;
    wxSetAssertHandler(AbortOnToolkitAssert);
    wxXmlDocument document;
    LoadXmlBytes(reinterpret_cast<const char*>(data), size, document);
    ReadAsCapabilities(data, size);
    const std::string folder = ScratchFolder();
    if (!WriteScratchFile(folder + "/Folder.cfg", data, size))
        return 0;
    ReadAsFolderConfig(folder);
    // The job-settings update may have rewritten it: the settings readers get the input as it was.
    if (!WriteScratchFile(folder + "/settings.xml", data, size))
        return 0;
    ReadAsSettings(folder + "/settings.xml");
    return 0;
}
