// Theme service of the host: colours and fonts by theme name.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>

#if defined(_WIN32)
#define DIVOZA_API __declspec(dllexport)
#else
#define DIVOZA_API __attribute__((visibility("default")))
#endif

struct Theme {
    wxColour backgroundColour;
    wxColour frameColour;
    wxColour textColour;
    wxFont font;
};

class DIVOZA_API Divoza {
public:
    static Divoza* GetThemeService();
    // "Default" and "HeaderView"; an unknown name gives "Default".
    const Theme& GetTheme(const char* name) const;

private:
    Divoza();
};
