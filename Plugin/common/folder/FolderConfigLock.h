// The one lock of the folder configuration: it orders this module's threads while a Folder.cfg
// is read for an update and while it is written. Other processes are not held back by it.
#pragma once

#include <wx/thread.h>

// Recursive; one per loaded module.
wxCriticalSection& FolderConfigLock();
