// A PDF file written in one go or grown by incremental updates: each update adds its objects, new
// versions of the page tree's root, of its last leaf and of the catalog, and a cross-reference
// section linked to the previous one. The tree has two levels (leaves of at most 256 pages), so
// an append rewrites a few hundred references at most and costs the new page, not the file.
#pragma once

#include "platform/csl/OutputFile.h"
#include "platform/csl/PdfMetadata.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace csl {

struct PdfValue;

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
    // The page tree node that the next page goes under (its /Parent); then AddPage with the page.
    int ParentForNewPage();
    void AddPage(int pageObject) { leafKids_.push_back(pageObject); }
    // The Info dictionary and XMP metadata, written with this update; later updates keep them.
    void SetInfo(const DocumentInfo& info);
    // A bookmark at the end of the outline that opens the page.
    void AddOutlineEntry(std::string_view title, int pageObject);
    // Writes the page tree, the catalog, the cross-reference section and the trailer.
    void Finish();

private:
    static constexpr int kCatalogObject = 1;
    static constexpr int kPagesObject = 2;
    static constexpr size_t kPagesPerLeaf = 256;

    void ReadExisting(OutputFile& file);
    void ReadOutline(OutputFile& file, const std::map<int64_t, uint64_t>& offsets, const PdfValue& catalog);
    void WriteRefs(std::string& text, const std::vector<int>& objects);
    std::string CatalogText() const;

    FileSink* sink_ = nullptr;
    int nextObject_ = 3;
    uint64_t previousXref_ = 0;
    bool hasPrevious_ = false;
    std::vector<int> leaves_;    // kids of the root
    int64_t pagesInFullLeaves_ = 0;
    int leaf_ = 0;               // the last leaf, 0 before the first page
    std::vector<int> leafKids_;  // its pages
    std::vector<std::pair<int, uint64_t>> offsets_;
    int info_ = 0;      // the Info dictionary, 0 without one
    int metadata_ = 0;  // the XMP stream, 0 without one
    // The outline's root and its last item, both rewritten by every update so that the last
    // update always holds them; the items before the last stay where they were written.
    int outline_ = 0;
    int outlineFirst_ = 0;
    int outlineLast_ = 0;
    int64_t outlineCount_ = 0;
    std::string lastItem_;  // the last item's dictionary
};

}  // namespace csl
