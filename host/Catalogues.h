// The message catalogues shipped beside the program (build/locale), for the plug-in's windows.
#pragma once

// The panel's labels include translation keys ("Portrait_FB"); the catalogues give their words in
// the user's language where one is shipped, else in English.
void LoadCatalogues();
