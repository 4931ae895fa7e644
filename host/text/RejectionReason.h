// Why the TIFF filter would not take a file, in the operator's words: it takes files named .tif
// or .tiff that begin with a TIFF header.
#pragma once

#include <string>

std::string RejectionReason(const std::string& path);
