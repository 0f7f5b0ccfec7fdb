#pragma once

#include <array>
#include <cstdint>

// One tempo-sync note value: its length as a fraction of a whole note, the
// same length in sixteenth notes and the name the SyncRate control shows.
struct SyncRate
{
    std::int32_t numerator;
    std::int32_t denominator;
    float sixteenths;
    const char* name;
};

inline constexpr int kNumSyncRates = 19;

// Indexed by the SyncRate step, shortest note first.
extern const std::array<SyncRate, kNumSyncRates> kSyncRates;
