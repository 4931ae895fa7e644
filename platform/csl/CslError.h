// Failures inside kyvcsl: thrown as CslError, turned into the negative result of the C call.
#pragma once

#include <stdexcept>
#include <string>

namespace csl {

// Negative results of the C API. The filter only tests for "below zero"; the numbers tell
// a developer reading a log which stage failed.
enum class ErrorCode : int {
    BadArgument = -2,
    WrongOrder = -3,       // a call that needs an earlier one (input, image, output)
    InputUnreadable = -4,  // not a TIFF, or damaged where it was read
    Unsupported = -5,      // a TIFF kind that has no page form at all (complex samples...)
    OutputFailed = -6,     // the output file could not be written or grown
    TooLarge = -7,         // sizes beyond what the library allocates
    Internal = -8,         // anything unexpected, including std::bad_alloc
};

class CslError : public std::runtime_error {
public:
    CslError(ErrorCode code, const std::string& what) : std::runtime_error(what), code_(code) {}
    ErrorCode Code() const { return code_; }

private:
    ErrorCode code_;
};

[[noreturn]] inline void Fail(ErrorCode code, const std::string& what) { throw CslError(code, what); }

}  // namespace csl
