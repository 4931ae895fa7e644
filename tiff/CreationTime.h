// The creation time a merged PDF records.
#pragma once

#include <cstdint>

// SOURCE_DATE_EPOCH's value (seconds since 1970, UTC) when it is a whole number of seconds, so
// that a rebuilt output is the same file; else `now`. A null value counts as unset.
int64_t DocumentCreationTime(const char* sourceDateEpoch, int64_t now);
