#include "platform/csl/Messages.h"

namespace csl {

namespace {

struct ThreadMessages {
    std::string failure;
    std::string notes;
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

void RecordNote(const std::string& line) { Mine().notes += OneLine(line) + "\n"; }

const std::string& LastFailure() { return Mine().failure; }

const std::string& Notes() { return Mine().notes; }

void ClearMessages() { Mine() = ThreadMessages{}; }

std::string DescribeFor(const std::string& fileName, int imageNumber, const std::string& cause)
{
    if (fileName.empty()) return cause;
    if (imageNumber < 1) return fileName + ": " + cause;
    return fileName + ", image " + std::to_string(imageNumber) + ": " + cause;
}

}  // namespace csl
