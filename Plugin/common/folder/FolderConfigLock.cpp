/*
 * Hands every caller the same critical section, built on first call.
 */
#include "Plugin/common/folder/FolderConfigLock.h"

wxCriticalSection& FolderConfigLock()
{
    static wxCriticalSection lock(wxCRITSEC_DEFAULT);
    return lock;
}
