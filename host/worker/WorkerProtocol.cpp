/*
 * Frames messages as a decimal field count and, for each field, a decimal length, each followed by
 * a new line, then the field's bytes. Job, result and progress records are turned into such
 * messages and back. MessageDecoder collects pipe bytes and hands out whole messages, keeping an
 * offset rather than erasing each one. Decoders check the kind and field counts and throw
 * std::runtime_error through Refuse on anything that does not fit. For example,
 * {"progress","a.tif","40"} encodes as "3\n8\nprogress5\na.tif2\n40".
 */
#include "host/worker/WorkerProtocol.h"

#include <charconv>

#include "host/text/WxText.h"

namespace fs = std::filesystem;

namespace {

// A length or count has at most this many digits, and stays below kLargestField: enough for any
// document the host reads, and a garbled header is caught before it asks for gigabytes.
constexpr size_t kMaxDigits = 10;
// 1 << 30 is 1073741824, ten digits, so this bound and kMaxDigits agree.
constexpr unsigned long long kLargestField = 1ull << 30;

[[noreturn]] void Refuse(const std::string& why) { throw std::runtime_error("worker message: " + why); }

// Reads "<digits>\n" at `at`; none while the new line has not come yet.
std::optional<size_t> ReadNumber(const std::string& bytes, size_t& at)
{
    const size_t end = bytes.find('\n', at);
    // Counted before the new line has come. A run of more than ten bytes with no new line is
    // refused at once instead of being buffered while more arrives.
    const size_t digits = (end == std::string::npos ? bytes.size() : end) - at;
    if (digits > kMaxDigits)
        Refuse("a length of more than " + std::to_string(kMaxDigits) + " digits");
    if (end == std::string::npos)
        return std::nullopt;
    unsigned long long value = 0;
    const char* first = bytes.data() + at;
    const auto [ptr, ec] = std::from_chars(first, first + digits, value);
    // An empty line, any non-digit (from_chars takes no sign or space for an unsigned type) or a
    // value above 2^30 is refused. For example, "12a\n" stops ptr after "12".
    if (digits == 0 || ec != std::errc() || ptr != first + digits || value > kLargestField)
        Refuse("'" + bytes.substr(at, digits) + "' is not a length");
    // `at` moves past the new line only on success. A nullopt leaves it where it was for the
    // caller.
    at = end + 1;
    return size_t(value);
}

int ReadInteger(const std::string& text, const char* what)
{
    int value = 0;
    // Signed, so "-1" reads as -1. A value outside int's range fails with result_out_of_range and
    // is refused.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
        Refuse(std::string(what) + " '" + text + "' is not a number");
    return value;
}

void ExpectKind(const WorkerMessage& message, const char* kind, size_t minFields)
{
    if (message.empty() || message[0] != kind)
        Refuse(std::string("expected a ") + kind + " message, got " +
               (message.empty() ? "an empty one" : "a " + message[0] + " message"));
    if (message.size() < minFields)
        Refuse(std::string("a ") + kind + " message of " + std::to_string(message.size()) + " fields");
}

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

}  // namespace

std::string EncodeMessage(const WorkerMessage& message)
{
    // No separator follows a field's bytes. Each length tells the decoder where the next line
    // starts.
    std::string bytes = std::to_string(message.size()) + "\n";
    for (const std::string& field : message)
        bytes += std::to_string(field.size()) + "\n" + field;
    return bytes;
}

void MessageDecoder::Feed(const char* bytes, size_t size)
{
    // The consumed prefix is dropped only once it is at least half the buffer. With 100 bytes held
    // and 60 consumed it is erased; with 40 consumed it stays.
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    buffer_.append(bytes, size);
}

std::optional<WorkerMessage> MessageDecoder::Next()
{
    // Parsing works on a copy of start_. A message cut short leaves start_ unchanged, and a later
    // call parses it again from its start once more bytes came.
    size_t at = start_;
    const auto count = ReadNumber(buffer_, at);
    if (!count)
        return std::nullopt;
    WorkerMessage message;
    for (size_t i = 0; i < *count; ++i) {
        const auto length = ReadNumber(buffer_, at);
        // ReadNumber set `at` to at most the buffer's size, so this subtraction cannot wrap.
        if (!length || buffer_.size() - at < *length)
            return std::nullopt;
        message.emplace_back(buffer_, at, *length);
        at += *length;
    }
    // Advanced only when every field is present, so a message is given back whole or not at all.
    start_ = at;
    return message;
}

WorkerMessage EncodeJob(const WorkerJob& job)
{
    // DecodeJob reads these by the same indices, so the order must change in both. The files come
    // last, and their number is whatever fields remain.
    WorkerMessage message = {"job",
                             job.capabilities,
                             job.settings,
                             job.folder,
                             Utf8(job.job.filterId),
                             Utf8(job.job.jobName),
                             Utf8(job.job.extra),
                             std::to_string(job.job.number)};
    for (const wxString& file : job.job.files)
        message.push_back(Utf8(file));
    return message;
}

WorkerJob DecodeJob(const WorkerMessage& message)
{
    // Eight fields at least: a job with no files still decodes.
    ExpectKind(message, "job", 8);
    WorkerJob job;
    job.capabilities = message[1];
    job.settings = message[2];
    job.folder = message[3];
    job.job.filterId = FromUtf8(message[4]);
    job.job.jobName = FromUtf8(message[5]);
    job.job.extra = FromUtf8(message[6]);
    job.job.number = ReadInteger(message[7], "the job number");
    for (size_t i = 8; i < message.size(); ++i)
        job.job.files.Add(FromUtf8(message[i]));
    return job;
}

WorkerMessage EncodeResult(const ConvertedJob& result)
{
    WorkerMessage message = {"result", std::to_string(result.status), result.message};
    // Each list goes out as its count followed by its items, and DecodeResult reads the lists back
    // in the same order.
    const auto appendList = [&](const auto& items) {
        message.push_back(std::to_string(items.size()));
        for (const auto& item : items)
            message.push_back(fs::path(item).string());
    };
    appendList(result.produced);
    appendList(result.notes);
    appendList(result.warnings);
    return message;
}

ConvertedJob DecodeResult(const WorkerMessage& message)
{
    // Six fields at least: kind, status, message and three counts for empty lists.
    ExpectKind(message, "result", 6);
    ConvertedJob result;
    result.status = ReadInteger(message[1], "the status");
    result.message = message[2];
    size_t at = 3;
    const auto readList = [&](auto& items) {
        // A missing count field reads as -1 and is refused, as is a count larger than the fields
        // left. For {"result","0","","1","a.out","0","0"}: produced takes field 4 and `at` becomes
        // 5; notes are empty and `at` becomes 6; warnings are empty and `at` becomes 7, the size.
        const int count = at < message.size() ? ReadInteger(message[at], "the length of a list") : -1;
        if (count < 0 || size_t(count) > message.size() - at - 1)
            Refuse("a result whose lists do not fit its " + std::to_string(message.size()) + " fields");
        items.assign(message.begin() + at + 1, message.begin() + at + 1 + count);
        at += 1 + count;
    };
    readList(result.produced);
    readList(result.notes);
    readList(result.warnings);
    // Fields left over after the three lists are refused as well.
    if (at != message.size())
        Refuse("a result of " + std::to_string(message.size()) + " fields");
    return result;
}

WorkerMessage EncodeProgress(const WorkerProgress& progress)
{
    return {"progress", progress.path, std::to_string(progress.percent)};
}

WorkerProgress DecodeProgress(const WorkerMessage& message)
{
    ExpectKind(message, "progress", 3);
    // Exactly three fields, unlike jobs and results, which carry lists of varying length.
    if (message.size() != 3)
        Refuse("a progress message of " + std::to_string(message.size()) + " fields");
    return {message[1], ReadInteger(message[2], "the percentage")};
}
