/*
 * Keeps, for each thread, the last failure line and a list of notes about reduced images, grouped
 * by file name and cause. Every access goes through Mine(), which returns the calling thread's own
 * thread_local record, so threads never see each other's messages. RecordNote rebuilds the whole
 * note text after each change, so Notes() can hand out a reference to a finished string.
 * ClearMessages resets all three fields at once.
 */
#include "platform/csl/Messages.h"

#include "platform/csl/Translation.h"

#include <algorithm>

namespace csl {

namespace {

struct Note {
    std::string fileName;
    std::string cause;
    std::vector<int> images;
};

struct ThreadMessages {
    std::string failure;
    std::vector<Note> notes;
    std::string noteText;  // the notes as Notes() hands them out
};

ThreadMessages& Mine()
{
    thread_local ThreadMessages messages;
    return messages;
}

// One line each: a new line inside a cause (a libtiff message) would split it.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

void RecordFailure(const std::string& line) { Mine().failure = OneLine(line); }

void RecordNote(const std::string& fileName, int imageNumber, const std::string& cause)
{
    ThreadMessages& mine = Mine();
    // A note matches only on both file name and cause. A repeated image number is not added twice,
    // and the list stays ascending as ImageList expects.
    auto same = std::find_if(mine.notes.begin(), mine.notes.end(),
                             [&](const Note& note) { return note.fileName == fileName && note.cause == cause; });
    if (same == mine.notes.end()) same = mine.notes.insert(mine.notes.end(), Note{fileName, cause, {}});
    if (std::find(same->images.begin(), same->images.end(), imageNumber) == same->images.end()) {
        same->images.push_back(imageNumber);
        std::sort(same->images.begin(), same->images.end());
    }
    mine.noteText.clear();
    for (const Note& note : mine.notes)
        mine.noteText += OneLine(Formatted(Tr("%s, %s: %s"), note.fileName.c_str(), ImageList(note.images).c_str(),
                                           note.cause.c_str())) +
                         "\n";
}

const std::string& LastFailure() { return Mine().failure; }

const std::string& Notes() { return Mine().noteText; }

void ClearMessages() { Mine() = ThreadMessages{}; }

std::string DescribeFor(const std::string& fileName, int imageNumber, const std::string& cause)
{
    if (fileName.empty()) return cause;
    // An image number below 1 stands for an image that is not known yet.
    if (imageNumber < 1) return Formatted(Tr("%s: %s"), fileName.c_str(), cause.c_str());
    return Formatted(Tr("%s, %s: %s"), fileName.c_str(), ImageList({imageNumber}).c_str(), cause.c_str());
}

std::string ImageList(const std::vector<int>& numbers)
{
    std::string runs;
    for (size_t i = 0; i < numbers.size();) {
        size_t end = i;
        while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1) ++end;
        runs += (i ? ", " : "") + std::to_string(numbers[i]) + (end > i ? "-" + std::to_string(numbers[end]) : "");
        i = end + 1;
    }
    // The singular or plural form follows the count of images (4 in the example above), not the
    // count of runs.
    return Formatted(TrCount("image %s", "images %s", numbers.size()), runs.c_str());
}

}  // namespace csl
