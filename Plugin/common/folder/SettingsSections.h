// The four settings sections of a Folder.cfg (JobSetting, ImposeSetting, PreflightSettings,
// FilterSetting): their containers, readers and writers. Keys and values are opaque strings.
#pragma once

#include <map>
#include <vector>
#include <wx/string.h>
#include <wx/xml/xml.h>

// Orders keys by their UTF-16 code units, so every upper-case ASCII letter sorts before every
// lower-case one and a character beyond U+FFFF before U+E000..U+FFFF.
struct Utf16Less {
    bool operator()(const wxString& a, const wxString& b) const;
};

struct JobSettingValue {
    wxString Value;
    wxString KeyDisplayValue;
    wxString LocDisplayValue;
};
using JobSettingMap = std::map<wxString, JobSettingValue, Utf16Less>;

struct ImposeSettingValue {
    wxString Value;
    wxString KeyDisplayValue;
};
using ImposeSettingMap = std::map<wxString, ImposeSettingValue, Utf16Less>;

struct PreflightEntry {
    wxString Key;
    wxString Value;
};
// File order; duplicate keys stay.
using PreflightList = std::vector<PreflightEntry>;

// Readers of a Folder.cfg file. A missing file, a file that is not XML, or a missing section leaves
// the output as it was. Attributes are taken by position, not by name; a child without the
// attributes it needs is skipped; of two entries with one key the first wins.
void ReadJobSettings(const wxString& path, JobSettingMap& settings);
void ReadImposeSettings(const wxString& path, ImposeSettingMap& settings);
void ReadPreflightSettings(const wxString& path, PreflightList& settings);
// A deep copy of the FilterSetting element; an unnamed node stands for none.
void ReadFilterSetting(const wxString& path, wxXmlNode& filterSetting);

// The same readers on a loaded document's root element.
void ReadJobSettingsFromRoot(const wxXmlNode* root, JobSettingMap& settings);
// The same from a given JobSetting element (none: the map stays as it was).
void ReadJobSettingsSection(const wxXmlNode* section, JobSettingMap& settings);
void ReadImposeSettingsFromRoot(const wxXmlNode* root, ImposeSettingMap& settings);
void ReadPreflightSettingsFromRoot(const wxXmlNode* root, PreflightList& settings);
void ReadFilterSettingFromRoot(const wxXmlNode* root, wxXmlNode& filterSetting);

// Each writer appends its section to `parent` as the last child; an empty container gives an
// empty section, a FilterSetting node of another name gives none.
wxXmlNode* NewJobSettingElement(const JobSettingMap& settings);
void WriteJobSettings(wxXmlNode* parent, const JobSettingMap& settings);
void WriteImposeSettings(wxXmlNode* parent, const ImposeSettingMap& settings);
void WritePreflightSettings(wxXmlNode* parent, const PreflightList& settings);
void WriteFilterSetting(wxXmlNode* parent, const wxXmlNode& filterSetting);
