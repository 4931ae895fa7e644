// What fetchbin and its worker processes say to each other over a pipe, as bytes: pure encoding
// and decoding, no I/O. A message is a list of byte strings, the first naming its kind; on the
// pipe it is "<field count>\n" and then, for each field, "<length>\n<bytes>", so any bytes
// (file names in any encoding, documents with new lines) travel unchanged.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/plugin/JobExecution.h"

using WorkerMessage = std::vector<std::string>;

std::string EncodeMessage(const WorkerMessage& message);

// Takes bytes as they come, in pieces of any size, and gives whole messages back.
class MessageDecoder {
public:
    void Feed(const char* bytes, size_t size);
    // The next whole message, or none while its bytes have not all come. Throws
    // std::runtime_error on bytes that frame no message (the other side is not a worker, or broken).
    std::optional<WorkerMessage> Next();

private:
    std::string buffer_;
    size_t start_ = 0;  // where the next message begins in buffer_
};

// A result carries the status, the failure's text (the imaging library's reason when it gives
// one), the outputs, the notes on images given a reduced form and the preflight's findings.

// A job as the worker needs it: the server document and the settings node as text, the folder the
// outputs go to, and the job record.
struct WorkerJob {
    std::string capabilities;
    std::string settings;
    std::string folder;
    ReadyToProcessJobInfo job;
};

// The filter's progress on one file of the running job.
struct WorkerProgress {
    std::string path;
    int percent = 0;
};

// Each Decode throws std::runtime_error on a message of another kind or with fields that do not fit.
WorkerMessage EncodeJob(const WorkerJob& job);
WorkerJob DecodeJob(const WorkerMessage& message);
WorkerMessage EncodeResult(const ConvertedJob& result);
ConvertedJob DecodeResult(const WorkerMessage& message);
WorkerMessage EncodeProgress(const WorkerProgress& progress);
WorkerProgress DecodeProgress(const WorkerMessage& message);
