// The ranges the settings panel accepts for an image's own size and resolution. The host checks
// the settings given on its command line against the same ones.
#pragma once

struct ValueRange {
    double low;
    double high;
    bool Holds(double value) const { return value >= low && value <= high; }
};

constexpr ValueRange kImageSizeInches{0.25, 48};
constexpr ValueRange kImageSizeMillimetres{5, 1220};
constexpr ValueRange kResolutionPerInch{1, 4000};
constexpr ValueRange kResolutionPerCentimetre{1, 100000};
