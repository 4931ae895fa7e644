#include "tiff/InputRecognition.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>

namespace {

bool HasTiffExtension(const wxString& path)
{
    const wxString extension = wxFileName(path).GetExt();
    return extension.IsSameAs("tiff", false) || extension.IsSameAs("tif", false);
}

// Reads up to five bytes. Only a regular file is read: a FIFO or a device named like a TIFF
// would block the host, and a folder reads nothing anyway.
size_t ReadHeader(const char* path, unsigned char (&header)[5])
{
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat status;
    size_t length = 0;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        while (length < sizeof header) {
            const ssize_t count = read(fd, header + length, sizeof header - length);
            if (count <= 0)
                break;
            length += static_cast<size_t>(count);
        }
    }
    close(fd);
    return length;
}

bool HasTiffHeader(const char* path)
{
    // A file of fewer than four bytes is no TIFF, even "II*", which a zero-filled buffer would
    // otherwise complete into a header.
    unsigned char header[5] = {};
    if (ReadHeader(path, header) < 4)
        return false;
    // Classic TIFF (version 42) and BigTIFF (43), in either byte order.
    for (const unsigned char version : {0x2A, 0x2B}) {
        const unsigned char littleEndian[4] = {'I', 'I', version, 0x00};
        const unsigned char bigEndian[4] = {'M', 'M', 0x00, version};
        if (std::memcmp(header, littleEndian, 4) == 0 || std::memcmp(header, bigEndian, 4) == 0)
            return true;
    }
    return false;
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
