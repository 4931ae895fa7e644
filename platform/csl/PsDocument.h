// A DSC 3.0 PostScript file with its page count at the end: a new page replaces only the trailer.
#pragma once

#include "platform/csl/ImagePlan.h"
#include "platform/csl/OutputFile.h"
#include "platform/csl/Placement.h"
#include "platform/csl/TiffInput.h"

namespace csl {

class PsDocument {
public:
    // Throws CslError(OutputFailed) when an existing file is not a PostScript file with the
    // trailer kyvcsl writes.
    explicit PsDocument(OutputFile& file);
    void WritePage(TiffInput& input, const ImageInfo& info, const ImagePlan& plan, const PageGeometry& geometry);
    void Finish();

private:
    FileSink* sink_ = nullptr;
    int pages_ = 0;
};

}  // namespace csl
