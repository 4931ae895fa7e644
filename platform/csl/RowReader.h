// Decoded rows of one TIFF image, top to bottom, one band (a strip or a row of tiles) at a time,
// so that memory stays bounded by a band whatever the image's size.
#pragma once

#include "platform/csl/ImagePlan.h"
#include "platform/csl/TiffInput.h"

#include <functional>
#include <vector>

namespace csl {

// How the rows handed out are laid out: planes (1, or one per sample for separate planes),
// samples in each plane, bits per sample; 16-bit samples are in the host's byte order.
struct RowLayout {
    int planes = 1;
    int samplesPerPlane = 1;
    int bits = 8;
    uint32_t width = 0;
};

class RowReader {
public:
    RowReader(TiffInput& input, const ImageInfo& info, const ImagePlan& plan);
    const RowLayout& Layout() const { return layout_; }
    // Calls onRow for each row with one pointer per plane. Throws CslError(InputUnreadable)
    // when libtiff fails on a strip or tile.
    void ForEachRow(const std::function<void(const uint8_t* const* planes)>& onRow);

private:
    void ReadStrips(const std::function<void(const uint8_t* const*)>& onRow);
    void ReadStripsInTurn(const std::function<void(const uint8_t* const*)>& onRow);
    // Decodes band number index (a strip, a row of tiles) of bandRows rows into band.
    using BandDecoder = std::function<void(TiffInput& input, uint32_t index, uint8_t* band)>;
    void ReadBandsInTurn(uint32_t bandRows, const BandDecoder& mainDecoder, const BandDecoder& helperDecoder,
                         const std::function<void(const uint8_t* const*)>& onRow);
    void DecodeTileRow(TiffInput& input, uint32_t y, int plane, uint8_t* band, std::vector<uint8_t>& tile) const;
    void ReadScanlines(const std::function<void(const uint8_t* const*)>& onRow);
    void ReadTiles(const std::function<void(const uint8_t* const*)>& onRow);
    void ReadRgba(const std::function<void(const uint8_t* const*)>& onRow);

    TiffInput& input_;
    const ImageInfo& info_;
    const ImagePlan& plan_;
    RowLayout layout_;
    uint64_t rowBytes_ = 0;  // of one plane
};

// Copies bitCount bits, most significant first, from the start of from to bit toBit of to; the
// bits of to around them stay as they are.
void CopyBits(const uint8_t* from, uint64_t bitCount, uint8_t* to, uint64_t toBit);

// A buffer size computed with overflow checks; throws CslError(TooLarge) beyond the band limit.
size_t CheckedBufferSize(uint64_t a, uint64_t b, uint64_t c = 1);

}  // namespace csl
