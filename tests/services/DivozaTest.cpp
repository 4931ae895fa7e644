/*
 * Checks that Divoza::GetThemeService always returns one shared service, that the Default and
 * HeaderView themes each carry valid colours and a font, and that GetTheme returns the same stored
 * record on every call, falling back to Default for an unknown or null name.
 */
#include <gtest/gtest.h>

#include "platform/services/Divoza.h"

TEST(Divoza, ThemesByName)
{
    const Divoza* service = Divoza::GetThemeService();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service, Divoza::GetThemeService());
    const Theme& panel = service->GetTheme("Default");
    const Theme& header = service->GetTheme("HeaderView");
    for (const Theme* theme : {&panel, &header}) {
        EXPECT_TRUE(theme->backgroundColour.IsOk());
        EXPECT_TRUE(theme->frameColour.IsOk());
        EXPECT_TRUE(theme->textColour.IsOk());
        EXPECT_TRUE(theme->font.IsOk());
        EXPECT_NE(theme->backgroundColour, theme->textColour);
    }
    EXPECT_NE(panel.backgroundColour, header.backgroundColour);
    // The returned record outlives the call; an unknown name gets the default theme.
    EXPECT_EQ(&service->GetTheme("Default"), &panel);
    EXPECT_EQ(&service->GetTheme("NoSuchTheme"), &panel);
    EXPECT_EQ(&service->GetTheme(nullptr), &panel);
}
