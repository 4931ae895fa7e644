/*
 * Turns a JobState into a line-based text record and back: a version header line, one key=value
 * line per field, and a closing "end" line. SerializeJobState escapes backslashes and new lines so
 * every value stays on its one line. ParseJobState rejects text without that header, without the
 * end line, with a line lacking '=', with an empty input or with an unknown stage name, so a torn
 * write reads as no state at all.
 */
#include "host/watch/JobState.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace {

// Both directions go through this table: at() throws for a stage missing here, and parsing rejects
// any stage name not listed.
const std::map<JobStage, std::string> kStageNames = {
    {JobStage::Claimed, "claimed"}, {JobStage::Converted, "converted"}, {JobStage::Moving, "moving"}};

// One line per field: new lines and backslashes in values are escaped.
std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// A backslash takes the next character, 'n' standing for a new line and anything else for itself;
// a lone trailing backslash is kept. Example: the stored text a\\n gives a, a backslash and n.
std::string Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            out += text[i] == 'n' ? '\n' : text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string SerializeJobState(const JobState& s)
{
    return "fetchbin-job 1\nstage=" + kStageNames.at(s.stage) + "\ninput=" + Escape(s.input) +
           "\nattempts=" + std::to_string(s.attempts) + "\nsucceeded=" + (s.succeeded ? "1" : "0") + "\nmessage=" + Escape(s.message) +
           "\nskipped=" + (s.skippedNoted ? "1" : "0") + "\nreduced=" + (s.reducedNoted ? "1" : "0") +
           "\ndestination=" + Escape(s.destination) + "\nend\n";
}

std::optional<JobState> ParseJobState(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != "fetchbin-job 1")
        return std::nullopt;
    std::map<std::string, std::string> fields;
    bool ended = false;
    // A repeated key keeps its last value, unknown keys are read but never used, and nothing after
    // "end" is read.
    while (std::getline(in, line)) {
        if (line == "end") {
            ended = true;
            break;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            return std::nullopt;
        fields[line.substr(0, eq)] = Unescape(line.substr(eq + 1));
    }
    // Without "end" the file was cut short while being written.
    if (!ended || fields["input"].empty())
        return std::nullopt;
    JobState s;
    bool known = false;
    for (const auto& [stage, name] : kStageNames)
        if (name == fields["stage"]) {
            s.stage = stage;
            known = true;
        }
    if (!known)
        return std::nullopt;
    s.input = fields["input"];
    // A missing or non-numeric count reads as 0, and every missing flag reads as false.
    s.attempts = unsigned(std::strtoul(fields["attempts"].c_str(), nullptr, 10));
    s.succeeded = fields["succeeded"] == "1";
    s.message = fields["message"];
    s.skippedNoted = fields["skipped"] == "1";
    s.reducedNoted = fields["reduced"] == "1";
    s.destination = fields["destination"];
    return s;
}
