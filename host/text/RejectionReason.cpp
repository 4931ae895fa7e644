/*
 * Infers the reason from the path alone. It checks the extension first, case-insensitively, and
 * then whether the path is a regular file; a file that passes both is reported as having no TIFF
 * header.
 */
#include "host/text/RejectionReason.h"

#include <filesystem>
#include <wx/string.h>

#include "host/text/Messages.h"

namespace fs = std::filesystem;

std::string RejectionReason(const std::string& path)
{
    const wxString extension = wxString::FromUTF8(fs::path(path).extension().string().c_str()).Lower();
    std::error_code ec;
    if (extension != ".tif" && extension != ".tiff")
        return Tr("not a .tif or .tiff file");
    if (!fs::is_regular_file(path, ec))
        return Tr("not a readable file");
    return Tr("not a TIFF image (no TIFF header)");
}
