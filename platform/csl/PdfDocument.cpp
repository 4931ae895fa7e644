/*
 * Writes a PDF either from scratch or as an incremental update appended to a file laid out the
 * same way. For an existing file the constructor parses the last startxref, cross-reference
 * section and trailer, then the catalog, page-tree root, last leaf and outline, keeping only the
 * object numbers and counts needed to extend them. Writing then starts at the old end. Callers
 * take numbers from NewObject, write objects through WriteObject or BeginObject/EndObject, and
 * register pages with ParentForNewPage and AddPage. Finish comes last: it writes the changed tree,
 * outline and catalog, then a cross-reference section built from offsets_.
 */
#include "platform/csl/PdfDocument.h"

#include "platform/csl/CslError.h"
#include "platform/csl/NumberFormat.h"
#include "platform/csl/PdfSyntax.h"
#include "platform/csl/Translation.h"

#include <algorithm>
#include <cstdio>

namespace csl {

namespace {

// These are the bytes searched for startxref at the end of the file, the largest section or object
// text accepted, and the first read size for an object.
constexpr size_t kTailBytes = 1024;
constexpr size_t kMaxSectionBytes = size_t(64) << 20;
constexpr size_t kObjectProbe = 4096;

// Reads one object's text, growing the read until "endobj" shows up.
std::string ReadObject(const OutputFile& file, uint64_t offset)
{
    // Each pass reads four times more: 4096, 16384, 65536 bytes and so on. A short read without
    // "endobj" means the file ended, and that fails, as does reaching the 64 MiB limit. The text
    // returned stops just before "endobj".
    size_t size = kObjectProbe;
    for (;;) {
        std::string text = file.Read(offset, size);
        size_t end = text.find("endobj");
        if (end != std::string::npos) return text.substr(0, end);
        if (text.size() < size || size >= kMaxSectionBytes) Fail(ErrorCode::OutputFailed, Tr("existing PDF: object without end"));
        size *= 4;
    }
}

uint64_t OffsetOf(const std::map<int64_t, uint64_t>& offsets, const PdfValue& reference)
{
    auto found = offsets.find(reference.number);
    // Both a value that is not a reference and an object number absent from the section's offsets
    // end the read here.
    if (reference.kind != PdfValue::Reference || found == offsets.end())
        Fail(ErrorCode::OutputFailed, Tr("existing PDF: its last update holds no page tree kyvcsl can extend"));
    return found->second;
}

// The references of a page tree node's /Kids; refuses a node with keys kyvcsl does not write
// (inherited attributes would apply to the new pages too).
std::vector<int> RefsOf(const PdfValue& node, std::initializer_list<const char*> allowed)
{
    // Every key of the node must be in the allowed list; a root carrying /Resources, for example,
    // fails here.
    for (const auto& entry : node.entries)
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* key) { return entry.first == key; }))
            Fail(ErrorCode::OutputFailed, Formatted(Tr("existing PDF: page tree node with /%s"), entry.first.c_str()));
    auto kids = node.entries.find("Kids");
    if (kids == node.entries.end() || kids->second.kind != PdfValue::Array) Fail(ErrorCode::OutputFailed, Tr("existing PDF: page tree without kids"));
    std::vector<int> refs;
    refs.reserve(kids->second.items.size());
    for (const PdfValue& kid : kids->second.items) {
        if (kid.kind != PdfValue::Reference) Fail(ErrorCode::OutputFailed, Tr("existing PDF: page tree kid"));
        refs.push_back(int(kid.number));
    }
    return refs;
}

// The object number of a reference entry, 0 when the dictionary has none.
int RefEntry(const PdfValue& dictionary, const char* key)
{
    const auto found = dictionary.entries.find(key);
    if (found == dictionary.entries.end()) return 0;
    // Object numbers are accepted from 1 to 100000000, the same bound the trailer's /Size gets, so
    // the int conversion below cannot overflow.
    if (found->second.kind != PdfValue::Reference || found->second.number < 1 || found->second.number > 100000000)
        Fail(ErrorCode::OutputFailed, Formatted(Tr("existing PDF: /%s is not a reference"), key));
    return int(found->second.number);
}

PdfValue Reference(int number)
{
    PdfValue value;
    value.kind = PdfValue::Reference;
    value.number = number;
    return value;
}

// The dictionary of an object's text, "<<" to the last ">>".
std::string DictionaryText(const std::string& object)
{
    // Taking the last ">>" rather than the first keeps nested dictionaries whole. The result
    // includes both delimiters, so AddOutlineEntry can strip the final two characters to add a
    // key.
    const size_t start = object.find("<<");
    const size_t end = object.rfind(">>");
    if (start == std::string::npos || end == std::string::npos || end < start)
        Fail(ErrorCode::OutputFailed, Tr("existing PDF: outline item without a dictionary"));
    return object.substr(start, end + 2 - start);
}

}  // namespace

PdfDocument::PdfDocument(OutputFile& file)
{
    // A new file gets the header at offset 0 and keeps the defaults: objects numbered from 3 and
    // no previous section.
    if (file.IsNew()) {
        sink_ = &file.WriteFrom(0);
        // The binary comment tells transfer programs that the file is not text.
        sink_->Write("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n");
        return;
    }
    ReadExisting(file);
    // An update appends after the old bytes, and the newline keeps the first new object off the
    // line of the old %%EOF.
    sink_ = &file.WriteFrom(file.OriginalSize());
    sink_->Write("\n");
}

void PdfDocument::ReadExisting(OutputFile& file)
{
    const uint64_t size = file.OriginalSize();
    // Only the last 1024 bytes (or the whole file when smaller) are searched for startxref. The
    // section is read from its offset to the end of the file, so it includes the trailer that
    // follows it.
    const uint64_t tailStart = size > kTailBytes ? size - kTailBytes : 0;
    const uint64_t xref = ParseStartXref(file.Read(tailStart, size_t(size - tailStart)));
    if (xref >= size || size - xref > kMaxSectionBytes) Fail(ErrorCode::OutputFailed, Tr("existing PDF: startxref out of range"));
    const std::string section = file.Read(xref, size_t(size - xref));
    size_t trailerAt = 0;
    const auto offsets = ParseXrefSection(section, &trailerAt);
    const PdfValue trailer = ParseDictionary(std::string_view(section).substr(trailerAt));

    const PdfValue catalog = ParseDictionary(ReadObject(file, OffsetOf(offsets, trailer.entries.count("Root") ? trailer.entries.at("Root") : PdfValue{})));
    const PdfValue& pagesRef = catalog.entries.count("Pages") ? catalog.entries.at("Pages") : PdfValue{};
    const PdfValue root = ParseDictionary(ReadObject(file, OffsetOf(offsets, pagesRef)));
    // The new catalog and page-tree root are always written as objects 1 and 2, so an older file
    // must use those numbers too.
    if (trailer.entries.at("Root").number != kCatalogObject || pagesRef.number != kPagesObject)
        Fail(ErrorCode::OutputFailed, Tr("existing PDF: not laid out as kyvcsl writes"));
    // Only the root's kids are kept: full leaves are never rewritten, and their page counts are
    // folded into pagesInFullLeaves_.
    leaves_ = RefsOf(root, {"Type", "Kids", "Count"});
    if (!leaves_.empty()) {
        PdfValue leafRef;
        leafRef.kind = PdfValue::Reference;
        leafRef.number = leaves_.back();
        leaf_ = leaves_.back();
        // The last leaf's kids are kept because new pages go under it until it holds
        // kPagesPerLeaf.
        leafKids_ = RefsOf(ParseDictionary(ReadObject(file, OffsetOf(offsets, leafRef))), {"Type", "Parent", "Kids", "Count"});
        const auto count = root.entries.find("Count");
        if (count == root.entries.end() || count->second.kind != PdfValue::Integer)
            Fail(ErrorCode::OutputFailed, Tr("existing PDF: page tree without a count"));
        // For example, a root /Count of 600 with a last leaf of 88 pages leaves 512 pages in
        // leaves that stay as written.
        pagesInFullLeaves_ = count->second.number - int64_t(leafKids_.size());
    }
    auto sizeEntry = trailer.entries.find("Size");
    if (sizeEntry == trailer.entries.end() || sizeEntry->second.kind != PdfValue::Integer || sizeEntry->second.number < 3 ||
        sizeEntry->second.number > 100000000)
        Fail(ErrorCode::OutputFailed, Tr("existing PDF: trailer without a size"));
    // Object numbers continue from the old /Size. Requiring at least 3 keeps the fixed objects 1
    // and 2 out of NewObject's reach.
    nextObject_ = int(sizeEntry->second.number);
    info_ = RefEntry(trailer, "Info");
    metadata_ = RefEntry(catalog, "Metadata");
    ReadOutline(file, offsets, catalog);
    previousXref_ = xref;
    // These make Finish link the new section to the old one with /Prev and leave out the free
    // entry for object 0.
    hasPrevious_ = true;
}

void PdfDocument::ReadOutline(OutputFile& file, const std::map<int64_t, uint64_t>& offsets, const PdfValue& catalog)
{
    outline_ = RefEntry(catalog, "Outlines");
    if (!outline_) return;
    // The outline root must hold /First, /Last and /Count, or the file is refused.
    const PdfValue root = ParseDictionary(ReadObject(file, OffsetOf(offsets, Reference(outline_))));
    outlineFirst_ = RefEntry(root, "First");
    outlineLast_ = RefEntry(root, "Last");
    const auto count = root.entries.find("Count");
    if (!outlineFirst_ || !outlineLast_ || count == root.entries.end() || count->second.kind != PdfValue::Integer)
        Fail(ErrorCode::OutputFailed, Tr("existing PDF: an outline kyvcsl did not write"));
    outlineCount_ = count->second.number;
    // The last item's dictionary is kept as text because the next AddOutlineEntry or Finish writes
    // it again.
    lastItem_ = DictionaryText(ReadObject(file, OffsetOf(offsets, Reference(outlineLast_))));
}

void PdfDocument::SetInfo(const DocumentInfo& info)
{
    // Existing Info and metadata keep their object numbers, so the new versions replace the old
    // ones through the newer cross-reference section.
    if (!info_) info_ = NewObject();
    if (!metadata_) metadata_ = NewObject();
    WriteObject(info_, InfoDictionary(info));
    const std::string packet = XmpPacket(info);
    WriteObject(metadata_, "<< /Type /Metadata /Subtype /XML /Length " + FormatInteger(int64_t(packet.size())) +
                               " >>\nstream\n" + packet + "\nendstream");
}

void PdfDocument::AddOutlineEntry(std::string_view title, int pageObject)
{
    // Items link by /Prev and /Next. The new item is not written here: its text waits in lastItem_
    // until the next entry gives it a /Next or Finish writes it.
    if (!outline_) outline_ = NewObject();
    const int item = NewObject();
    std::string text = "<< /Title " + PdfTextString(title) + " /Parent " + FormatInteger(outline_) + " 0 R /Dest [" +
                       FormatInteger(pageObject) + " 0 R /Fit]";
    if (outlineLast_) {
        // The item that was last now has a next one.
        WriteObject(outlineLast_, lastItem_.substr(0, lastItem_.size() - 2) + "/Next " + FormatInteger(item) + " 0 R >>");
        text += " /Prev " + FormatInteger(outlineLast_) + " 0 R";
    } else {
        outlineFirst_ = item;
    }
    lastItem_ = text + " >>";
    outlineLast_ = item;
    ++outlineCount_;
}

std::string PdfDocument::CatalogText() const
{
    // /Pages is always object 2, and whenever an outline exists /PageMode /UseOutlines asks
    // readers to show it on opening.
    std::string text = "<< /Type /Catalog /Pages 2 0 R";
    if (outline_) text += " /Outlines " + FormatInteger(outline_) + " 0 R /PageMode /UseOutlines";
    if (metadata_) text += " /Metadata " + FormatInteger(metadata_) + " 0 R";
    return text + " >>";
}

void PdfDocument::BeginObject(int number)
{
    // The offset is taken before the "obj" line, which is where a cross-reference entry must
    // point.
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

int PdfDocument::ParentForNewPage()
{
    // A new leaf starts when there is none yet or the current one holds 256 pages. The filled
    // leaf's pages move into pagesInFullLeaves_ so that the root's /Count stays right.
    if (leaf_ == 0 || leafKids_.size() >= kPagesPerLeaf) {
        pagesInFullLeaves_ += int64_t(leafKids_.size());
        leafKids_.clear();
        leaf_ = NewObject();
        leaves_.push_back(leaf_);
    }
    return leaf_;
}

void PdfDocument::WriteRefs(std::string& text, const std::vector<int>& objects)
{
    for (size_t i = 0; i < objects.size(); ++i) {
        if (i) text += ' ';
        text += FormatInteger(objects[i]);
        text += " 0 R";
    }
}

void PdfDocument::Finish()
{
    // When no page was ever added, here or in an existing file, leaf_ stays 0 and the root gets an
    // empty /Kids and /Count 0.
    if (leaf_ != 0) {
        std::string leaf = "<< /Type /Pages /Parent 2 0 R /Kids [";
        WriteRefs(leaf, leafKids_);
        WriteObject(leaf_, leaf + "] /Count " + FormatInteger(int64_t(leafKids_.size())) + " >>");
    }
    std::string root = "<< /Type /Pages /Kids [";
    WriteRefs(root, leaves_);
    WriteObject(kPagesObject, root + "] /Count " + FormatInteger(pagesInFullLeaves_ + int64_t(leafKids_.size())) + " >>");
    if (outline_) {
        // The outline's last item and its root are written in every update, so the newest section
        // always points at their current versions.
        WriteObject(outlineLast_, lastItem_);
        WriteObject(outline_, "<< /Type /Outlines /First " + FormatInteger(outlineFirst_) + " 0 R /Last " +
                                  FormatInteger(outlineLast_) + " 0 R /Count " + FormatInteger(outlineCount_) + " >>");
    }
    WriteObject(kCatalogObject, CatalogText());

    // Sorting by object number lets consecutive numbers share a subsection: objects 1, 2, 5, 6, 7
    // give the headers "1 2" and "5 3".
    std::sort(offsets_.begin(), offsets_.end());
    const uint64_t xref = sink_->Offset();
    std::string text = "xref\n";
    // Only a first section lists the free head at object 0. An update's section holds just the
    // objects it wrote.
    if (!hasPrevious_) text += "0 1\n0000000000 65535 f \n";
    char entry[24];
    for (size_t i = 0; i < offsets_.size();) {
        size_t run = 1;
        while (i + run < offsets_.size() && offsets_[i + run].first == offsets_[i].first + int(run)) ++run;
        text += FormatInteger(offsets_[i].first) + " " + FormatInteger(int64_t(run)) + "\n";
        for (size_t j = i; j < i + run; ++j) {
            // Each entry is exactly 20 bytes: a ten-digit offset, generation 00000, "n", a space
            // and a newline.
            std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offsets_[j].second));
            text += entry;
        }
        i += run;
    }
    // /Size is one past the highest object number handed out, counting object 0.
    text += "trailer\n<< /Size " + FormatInteger(nextObject_) + " /Root 1 0 R";
    if (info_) text += " /Info " + FormatInteger(info_) + " 0 R";
    // /Prev chains back to the section found at the old startxref, so readers still find objects
    // written by earlier updates.
    if (hasPrevious_) text += " /Prev " + FormatInteger(int64_t(previousXref_));
    text += " >>\nstartxref\n" + FormatInteger(int64_t(xref)) + "\n%%EOF\n";
    sink_->Write(text);
}

}  // namespace csl
