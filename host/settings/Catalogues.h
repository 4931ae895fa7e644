// The message catalogues shipped with the program (build/locale, or ../share/locale where it is
// installed), for the plug-in's windows.
#pragma once

// The panel's labels include translation keys ("Portrait_FB"); the catalogues give their words in
// the user's language where one is shipped, else in English.
void LoadCatalogues();
