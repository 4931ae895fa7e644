/*
 * Picks a PDF creation time from a strict decimal SOURCE_DATE_EPOCH value, else `now`.
 */
#include "tiff/CreationTime.h"

#include <charconv>
#include <cstring>

int64_t DocumentCreationTime(const char* sourceDateEpoch, int64_t now)
{
    if (!sourceDateEpoch || !*sourceDateEpoch)
        return now;
    const char* end = sourceDateEpoch + std::strlen(sourceDateEpoch);
    int64_t seconds = 0;
    const auto parsed = std::from_chars(sourceDateEpoch, end, seconds);
    // Trailing text, overflow and negatives give `now`: "12x", "-5" and "+5" all fall back.
    return parsed.ec == std::errc() && parsed.ptr == end && seconds >= 0 ? seconds : now;
}
