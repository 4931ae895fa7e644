/*
 * Reads single samples out of decoded rows and turns floating-point samples into 16-bit values.
 * RawSample finds a sample by plane or interleaved position and reads 8-bit, host-order whole-byte
 * or sub-byte widths. FloatSample interprets the raw bits as a 16, 24, 32 or 64-bit float, and
 * FloatTo16 maps that onto 0..65535 between two bounds.
 */
#include "platform/csl/SampleValues.h"

#include <cmath>
#include <cstring>

namespace csl {

namespace {

uint64_t HostOrderBytes(const uint8_t* at, int bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        // On big-endian hosts the first byte is the most significant; otherwise it is the least.
        value = (value << 8) | at[i];
#else
        value |= uint64_t(at[i]) << (8 * i);
#endif
    }
    return value;
}

}  // namespace

uint64_t RawSample(const uint8_t* const* planes, const RowLayout& layout, uint32_t x, int sample)
{
    const bool separate = layout.planes > 1;
    const uint8_t* row = planes[separate ? sample : 0];
    // With separate planes, sample selects the plane and x indexes within it; otherwise samples
    // are interleaved per pixel.
    const size_t index = separate ? x : size_t(x) * size_t(layout.samplesPerPlane) + size_t(sample);
    const int bits = layout.bits;
    if (bits == 8) return row[index];
    if (bits == 16 || bits == 24 || bits == 32 || bits == 64) return HostOrderBytes(row + index * size_t(bits / 8), bits / 8);
    const size_t bit = index * size_t(bits);
    uint64_t value = 0;
    // Other widths are read bit by bit, most significant first: 4-bit sample index 3 covers bits
    // 12 to 15, the low half of byte 1.
    for (int i = 0; i < bits; ++i) {
        const size_t at = bit + size_t(i);
        value = (value << 1) | ((row[at / 8] >> (7 - at % 8)) & 1u);
    }
    return value;
}

double FloatSample(uint64_t raw, int bits)
{
    if (bits == 32) {
        float value;
        const uint32_t word = uint32_t(raw);
        std::memcpy(&value, &word, 4);
        return value;
    }
    if (bits == 64) {
        double value;
        std::memcpy(&value, &raw, 8);
        return value;
    }
    // Half floats and the 24-bit floats of some scanners differ only in their field widths.
    const int exponentBits = bits == 16 ? 5 : 7, mantissaBits = bits == 16 ? 10 : 16;
    const bool negative = (raw >> (bits - 1)) & 1u;
    const int exponentMax = (1 << exponentBits) - 1, bias = exponentMax / 2;
    const int exponent = int((raw >> mantissaBits) & uint64_t(exponentMax));
    const double mantissa = double(raw & ((uint64_t(1) << mantissaBits) - 1));
    double value;
    // An all-ones exponent means infinity or NaN; exponent 0 means subnormal, with no implicit
    // leading bit.
    if (exponent == exponentMax) value = mantissa != 0 ? std::nan("") : INFINITY;
    else if (exponent == 0) value = std::ldexp(mantissa, 1 - bias - mantissaBits);
    else value = std::ldexp(mantissa + double(uint64_t(1) << mantissaBits), exponent - bias - mantissaBits);
    return negative ? -value : value;
}

uint32_t FloatTo16(double value, double low, double high)
{
    if (std::isnan(value) || !(high > low)) return 0;
    // Halved where the span itself would overflow (a range of nearly all doubles).
    const double span = high - low;
    // Between low 0 and high 1, 0.5 gives lround(32767.5) = 32768.
    const double t = std::isfinite(span) ? (value - low) / span : (value / 2 - low / 2) / (high / 2 - low / 2);
    // Values at or below low, including negative infinity, give 0.
    if (!(t > 0)) return 0;
    if (t >= 1) return 65535;
    return uint32_t(std::lround(t * 65535.0));
}

}  // namespace csl
