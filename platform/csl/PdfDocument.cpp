#include "platform/csl/PdfDocument.h"

#include "platform/csl/CslError.h"
#include "platform/csl/NumberFormat.h"
#include "platform/csl/PdfSyntax.h"

#include <algorithm>
#include <cstdio>

namespace csl {

namespace {

constexpr size_t kTailBytes = 1024;
constexpr size_t kMaxSectionBytes = size_t(64) << 20;
constexpr size_t kObjectProbe = 4096;

// Reads one object's text, growing the read until "endobj" shows up.
std::string ReadObject(const OutputFile& file, uint64_t offset)
{
    size_t size = kObjectProbe;
    for (;;) {
        std::string text = file.Read(offset, size);
        size_t end = text.find("endobj");
        if (end != std::string::npos) return text.substr(0, end);
        if (text.size() < size || size >= kMaxSectionBytes) Fail(ErrorCode::OutputFailed, "existing PDF: object without end");
        size *= 4;
    }
}

uint64_t OffsetOf(const std::map<int64_t, uint64_t>& offsets, const PdfValue& reference)
{
    auto found = offsets.find(reference.number);
    if (reference.kind != PdfValue::Reference || found == offsets.end())
        Fail(ErrorCode::OutputFailed, "existing PDF: its last update holds no page tree kyvcsl can extend");
    return found->second;
}

}  // namespace

PdfDocument::PdfDocument(OutputFile& file)
{
    if (file.IsNew()) {
        sink_ = &file.WriteFrom(0);
        // The binary comment tells transfer programs that the file is not text.
        sink_->Write("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n");
        return;
    }
    ReadExisting(file);
    sink_ = &file.WriteFrom(file.OriginalSize());
    sink_->Write("\n");
}

void PdfDocument::ReadExisting(OutputFile& file)
{
    const uint64_t size = file.OriginalSize();
    const uint64_t tailStart = size > kTailBytes ? size - kTailBytes : 0;
    const uint64_t xref = ParseStartXref(file.Read(tailStart, size_t(size - tailStart)));
    if (xref >= size || size - xref > kMaxSectionBytes) Fail(ErrorCode::OutputFailed, "existing PDF: startxref out of range");
    const std::string section = file.Read(xref, size_t(size - xref));
    size_t trailerAt = 0;
    const auto offsets = ParseXrefSection(section, &trailerAt);
    const PdfValue trailer = ParseDictionary(std::string_view(section).substr(trailerAt));

    const PdfValue catalog = ParseDictionary(ReadObject(file, OffsetOf(offsets, trailer.entries.count("Root") ? trailer.entries.at("Root") : PdfValue{})));
    const PdfValue& pagesRef = catalog.entries.count("Pages") ? catalog.entries.at("Pages") : PdfValue{};
    const PdfValue pages = ParseDictionary(ReadObject(file, OffsetOf(offsets, pagesRef)));
    if (trailer.entries.at("Root").number != kCatalogObject || pagesRef.number != kPagesObject)
        Fail(ErrorCode::OutputFailed, "existing PDF: not laid out as kyvcsl writes");
    for (const auto& entry : pages.entries)
        if (entry.first != "Type" && entry.first != "Kids" && entry.first != "Count")
            Fail(ErrorCode::OutputFailed, "existing PDF: page tree with inherited attributes");
    auto kids = pages.entries.find("Kids");
    if (kids == pages.entries.end() || kids->second.kind != PdfValue::Array) Fail(ErrorCode::OutputFailed, "existing PDF: page tree without kids");
    for (const PdfValue& kid : kids->second.items) {
        if (kid.kind != PdfValue::Reference) Fail(ErrorCode::OutputFailed, "existing PDF: page tree kid");
        kids_.push_back(int(kid.number));
    }
    auto sizeEntry = trailer.entries.find("Size");
    if (sizeEntry == trailer.entries.end() || sizeEntry->second.kind != PdfValue::Integer || sizeEntry->second.number < 3 ||
        sizeEntry->second.number > 100000000)
        Fail(ErrorCode::OutputFailed, "existing PDF: trailer without a size");
    nextObject_ = int(sizeEntry->second.number);
    previousXref_ = xref;
    hasPrevious_ = true;
}

void PdfDocument::BeginObject(int number)
{
    offsets_.emplace_back(number, sink_->Offset());
    sink_->Write(FormatInteger(number) + " 0 obj\n");
}

void PdfDocument::WriteObject(int number, std::string_view body)
{
    BeginObject(number);
    sink_->Write(body);
    sink_->Write("\n");
    EndObject();
}

void PdfDocument::Finish()
{
    std::string kids;
    for (size_t i = 0; i < kids_.size(); ++i) kids += (i ? " " : "") + FormatInteger(kids_[i]) + " 0 R";
    WriteObject(kPagesObject, "<< /Type /Pages /Kids [" + kids + "] /Count " + FormatInteger(int64_t(kids_.size())) + " >>");
    WriteObject(kCatalogObject, "<< /Type /Catalog /Pages 2 0 R >>");

    std::sort(offsets_.begin(), offsets_.end());
    const uint64_t xref = sink_->Offset();
    std::string text = "xref\n";
    if (!hasPrevious_) text += "0 1\n0000000000 65535 f \n";
    char entry[24];
    for (size_t i = 0; i < offsets_.size();) {
        size_t run = 1;
        while (i + run < offsets_.size() && offsets_[i + run].first == offsets_[i].first + int(run)) ++run;
        text += FormatInteger(offsets_[i].first) + " " + FormatInteger(int64_t(run)) + "\n";
        for (size_t j = i; j < i + run; ++j) {
            std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offsets_[j].second));
            text += entry;
        }
        i += run;
    }
    text += "trailer\n<< /Size " + FormatInteger(nextObject_) + " /Root 1 0 R";
    if (hasPrevious_) text += " /Prev " + FormatInteger(int64_t(previousXref_));
    text += " >>\nstartxref\n" + FormatInteger(int64_t(xref)) + "\n%%EOF\n";
    sink_->Write(text);
}

}  // namespace csl
