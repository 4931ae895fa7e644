// Helpers shared by the tests: temporary folders, files, locales and XML from text.
#pragma once

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <wx/arrstr.h>
#include <wx/log.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

// Lets the test framework print strings as text.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const wxString& Path() const { return path; }
    // Path of `name` inside the folder.
    wxString File(const wxString& name) const;
    // Writes `bytes` to `name` inside the folder and returns its path.
    wxString Write(const wxString& name, const std::string& bytes) const;

private:
    wxString path;
};

// Switches LC_ALL for the lifetime of the object; Ok() is false when the locale is missing.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
    bool Ok() const { return ok; }

private:
    std::string previous;
    bool ok = false;
};

inline wxArrayString Strings(std::initializer_list<const char*> texts)
{
    wxArrayString list;
    for (const char* text : texts)
        list.push_back(wxString::FromUTF8(text));
    return list;
}

// Counts every message the toolkit would have logged (and, in a GUI, shown in a box).
class CountingLog : public wxLog {
public:
    CountingLog() : previous(wxLog::SetActiveTarget(this)) {}
    ~CountingLog() override { wxLog::SetActiveTarget(previous); }
    int count = 0;

protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++count; }

private:
    wxLog* previous;
};

// A document parsed from text; fails the test when the text is not XML.
std::unique_ptr<wxXmlDocument> ParseXml(const wxString& text);
// The value of an environment variable that CTest sets, or "" outside CTest.
wxString TestEnvironment(const char* name);
