/*
 * Provides the shared test helpers. TempFolder creates a private directory and deletes it with all
 * its contents at the end of the test. ScopedLocale changes LC_ALL and restores the previous
 * locale on destruction. ParseXml goes through the same LoadXmlText as the code under test.
 */
#include "tests/common/TestSupport.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include "Plugin/common/core/xml/XmlLoad.h"

TempFolder::TempFolder()
{
    char pattern[] = "/tmp/fbtest-XXXXXX";
    // mkdtemp replaces the six X's with unique characters and creates the directory. On failure,
    // path stays empty.
    const char* made = mkdtemp(pattern);
    path = made ? wxString::FromUTF8(made) : wxString();
}

TempFolder::~TempFolder()
{
    // The error_code form of remove_all does not throw, so a failed cleanup cannot throw from the
    // destructor.
    std::error_code ignored;
    if (!path.empty())
        std::filesystem::remove_all(std::string(path.utf8_str()), ignored);
}

wxString TempFolder::File(const wxString& name) const
{
    return path + wxFileName::GetPathSeparator() + name;
}

wxString TempFolder::Write(const wxString& name, const std::string& bytes) const
{
    const wxString file = File(name);
    wxFFile out(file, "wb");
    // A file that cannot be opened fails the test, but its path is still returned.
    EXPECT_TRUE(out.IsOpened()) << file.utf8_str();
    out.Write(bytes.data(), bytes.size());
    return file;
}

ScopedLocale::ScopedLocale(const char* name)
{
    // The name is copied into a string, because the next setlocale call may overwrite the buffer
    // that setlocale returned.
    previous = std::setlocale(LC_ALL, nullptr);
    // If the locale is missing, the locale stays unchanged and ok is false. The destructor still
    // restores the saved name.
    ok = std::setlocale(LC_ALL, name) != nullptr;
}

ScopedLocale::~ScopedLocale()
{
    std::setlocale(LC_ALL, previous.c_str());
}

std::unique_ptr<wxXmlDocument> ParseXml(const wxString& text)
{
    auto document = std::make_unique<wxXmlDocument>();
    // The document is returned even when loading fails; the test has already been marked as
    // failed.
    EXPECT_TRUE(LoadXmlText(text, *document)) << text.utf8_str();
    return document;
}

wxString TestEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? wxString::FromUTF8(value) : wxString();
}
