#include "tiff/InputRecognition.h"

#include <cstdio>
#include <cstring>
#include <wx/filename.h>

namespace {

bool HasTiffExtension(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt();
    return extension.IsSameAs("tiff", false) || extension.IsSameAs("tif", false);
}

bool HasTiffHeader(const char* path)
{
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    // A folder opens but reads nothing. A file of fewer than four bytes is no TIFF, even "II*",
    // which the zero filling would otherwise complete into a header.
    unsigned char header[5] = {};
    const size_t length = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (length < 4)
        return false;
    static const unsigned char littleEndian[4] = {'I', 'I', 0x2A, 0x00};
    static const unsigned char bigEndian[4] = {'M', 'M', 0x00, 0x2A};
    return std::memcmp(header, littleEndian, 4) == 0 || std::memcmp(header, bigEndian, 4) == 0;
}

}  // namespace

bool IsTiffInput(const wxString& path, bool outputTiff, const wxMBConv& fileNames)
{
    // The 8-bit form the imaging library receives; null when the encoding cannot hold the path.
    const wxCharBuffer nativePath = fileNames.cWC2MB(path.wc_str());
    if (!nativePath.data())
        return outputTiff && HasTiffExtension(path);
    return HasTiffExtension(path) && HasTiffHeader(nativePath.data());
}
