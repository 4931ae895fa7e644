// Test main: the toolkit initialised without a display, its assertions turned into failures.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/string.h>

namespace {

void FailOnToolkitAssert(const wxString& file, int line, const wxString& function,
                         const wxString& condition, const wxString& message)
{
    ADD_FAILURE_AT(static_cast<const char*>(file.utf8_str()), line)
        << "wxWidgets assertion \"" << condition.utf8_str() << "\" in " << function.utf8_str()
        << ": " << message.utf8_str();
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    wxSetAssertHandler(FailOnToolkitAssert);
    return RUN_ALL_TESTS();
}
