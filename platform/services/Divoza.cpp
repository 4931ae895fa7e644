/*
 * Gives the host's themes through one process-wide service: GetThemeService returns a
 * function-local instance, and GetTheme returns references to two themes built once, on first use.
 */
#include "platform/services/Divoza.h"

#include <cstring>

namespace {

// Calm greys for the panel, a dark slate header with light text.
Theme MakeDefaultTheme()
{
    return Theme{wxColour(0xF5, 0xF6, 0xF8), wxColour(0xC9, 0xCF, 0xD6), wxColour(0x22, 0x2B, 0x33),
                 wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS))};
}

Theme MakeHeaderTheme()
{
    return Theme{wxColour(0x2E, 0x44, 0x57), wxColour(0x1E, 0x2F, 0x3D), wxColour(0xF2, 0xF5, 0xF7),
                 wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS).Bold())};
}

}  // namespace

Divoza::Divoza() = default;

Divoza* Divoza::GetThemeService()
{
    static Divoza service;
    return &service;
}

const Theme& Divoza::GetTheme(const char* name) const
{
    static const Theme defaultTheme = MakeDefaultTheme();
    static const Theme headerTheme = MakeHeaderTheme();
    // Only the exact name "HeaderView" picks the header theme; null or any other name gives the
    // default.
    if (name && std::strcmp(name, "HeaderView") == 0)
        return headerTheme;
    return defaultTheme;
}
