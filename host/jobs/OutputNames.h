// Putting a file or folder into a folder without ever replacing what is there: the first free
// name of "scan.pdf", "scan (2).pdf", "scan (3).pdf"...
#pragma once

#include <filesystem>
#include <string>

// The n-th candidate for a name (n = 1 is the name itself); the number goes before the extension.
std::string NumberedName(const std::string& name, unsigned n);

// Moves `source` into `folder` under the first free candidate of `name` and returns the path it
// took. Atomic on one file system; across file systems a file is copied to a hidden temporary
// name first, so the destination never holds a partial file. Throws std::filesystem_error.
std::filesystem::path MoveWithoutReplacing(const std::filesystem::path& source,
                                           const std::filesystem::path& folder, const std::string& name);

// Copies the file `source` into `folder` the same way; `source` stays.
std::filesystem::path CopyWithoutReplacing(const std::filesystem::path& source,
                                           const std::filesystem::path& folder, const std::string& name);

// Writes `text` into a new file, flushed, then renamed over `path`: a crash leaves the old file or
// the new one, never a mix.
void WriteFileAtomically(const std::filesystem::path& path, const std::string& text);
