// What the calling thread's conversions have to tell the operator: the reason of the last failure
// and the images that were given a reduced form. Kept per thread, since filter objects may
// convert on several threads at once and each asks about its own work.
#pragma once

#include <string>
#include <vector>

namespace csl {

void RecordFailure(const std::string& line);
// A reduced image. Images of one file with the same cause share a line: "plot.tif, images 1-3, 7:
// cause".
void RecordNote(const std::string& fileName, int imageNumber, const std::string& cause);
// The last failure's line, empty when none since the last ClearMessages.
const std::string& LastFailure();
// The notes since the last ClearMessages, one line each, each ending in a new line.
const std::string& Notes();
void ClearMessages();

// "scan.tif, image 3: cause", "scan.tif: cause" before an image is known, or the cause alone.
std::string DescribeFor(const std::string& fileName, int imageNumber, const std::string& cause);

// "image 3", "images 1-3, 7" (ascending numbers), in the caller's language.
std::string ImageList(const std::vector<int>& numbers);

}  // namespace csl
