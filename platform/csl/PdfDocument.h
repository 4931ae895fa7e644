// A PDF file written in one go or grown by incremental updates: each update adds its objects, a
// new page tree root and catalog, and a cross-reference section linked to the previous one, so
// an append costs the new page, not the file.
#pragma once

#include "platform/csl/OutputFile.h"

#include <string_view>
#include <utility>
#include <vector>

namespace csl {

class PdfDocument {
public:
    // Reads the tail of an existing file; throws CslError(OutputFailed) when it is not a PDF
    // whose last update kyvcsl can extend.
    explicit PdfDocument(OutputFile& file);

    ByteSink& Sink() { return *sink_; }
    uint64_t Offset() const { return sink_->Offset(); }
    int NewObject() { return nextObject_++; }
    void BeginObject(int number);
    void EndObject() { sink_->Write("endobj\n"); }
    // A stream object whose length is written afterwards as the object lengthObject.
    void WriteObject(int number, std::string_view body);
    void AddPage(int pageObject) { kids_.push_back(pageObject); }
    int PagesObject() const { return kPagesObject; }
    // Writes the page tree, the catalog, the cross-reference section and the trailer.
    void Finish();

private:
    static constexpr int kCatalogObject = 1;
    static constexpr int kPagesObject = 2;

    void ReadExisting(OutputFile& file);

    FileSink* sink_ = nullptr;
    int nextObject_ = 3;
    uint64_t previousXref_ = 0;
    bool hasPrevious_ = false;
    std::vector<int> kids_;
    std::vector<std::pair<int, uint64_t>> offsets_;
};

}  // namespace csl
