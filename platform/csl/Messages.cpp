#include "platform/csl/Messages.h"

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
    auto same = std::find_if(mine.notes.begin(), mine.notes.end(),
                             [&](const Note& note) { return note.fileName == fileName && note.cause == cause; });
    if (same == mine.notes.end()) same = mine.notes.insert(mine.notes.end(), Note{fileName, cause, {}});
    if (std::find(same->images.begin(), same->images.end(), imageNumber) == same->images.end()) {
        same->images.push_back(imageNumber);
        std::sort(same->images.begin(), same->images.end());
    }
    mine.noteText.clear();
    for (const Note& note : mine.notes)
        mine.noteText += OneLine(note.fileName + ", " + ImageList(note.images) + ": " + note.cause) + "\n";
}

const std::string& LastFailure() { return Mine().failure; }

const std::string& Notes() { return Mine().noteText; }

void ClearMessages() { Mine() = ThreadMessages{}; }

std::string DescribeFor(const std::string& fileName, int imageNumber, const std::string& cause)
{
    if (fileName.empty()) return cause;
    if (imageNumber < 1) return fileName + ": " + cause;
    return fileName + ", image " + std::to_string(imageNumber) + ": " + cause;
}

std::string ImageList(const std::vector<int>& numbers)
{
    if (numbers.size() == 1) return "image " + std::to_string(numbers[0]);
    std::string text = "images ";
    for (size_t i = 0; i < numbers.size();) {
        size_t end = i;
        while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1) ++end;
        text += (i ? ", " : "") + std::to_string(numbers[i]) + (end > i ? "-" + std::to_string(numbers[end]) : "");
        i = end + 1;
    }
    return text;
}

}  // namespace csl
