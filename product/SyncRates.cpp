/*
 * Builds the constant table of note lengths, working out the sixteenths from each fraction so that
 * the two cannot disagree.
 */
#include "product/SyncRates.h"

namespace
{
constexpr SyncRate rate (std::int32_t numerator, std::int32_t denominator, const char* name)
{
    // A whole note holds sixteen sixteenths, so 3/8 gives 6 and 1/12 about 1.33.
    return { numerator, denominator, 16.0f * static_cast<float> (numerator) / static_cast<float> (denominator), name };
}
}

const std::array<SyncRate, kNumSyncRates> kSyncRates { {
    rate (1, 64, "1/64"),  rate (1, 48, "1/32t"), rate (3, 128, "1/64."), rate (1, 32, "1/32"),  rate (1, 24, "1/16t"),
    rate (3, 64, "1/32."), rate (1, 16, "1/16"),  rate (1, 12, "1/8t"),   rate (3, 32, "1/16."), rate (1, 8, "1/8"),
    rate (1, 6, "1/4t"),   rate (3, 16, "1/8."),  rate (1, 4, "1/4"),     rate (1, 3, "1/2t"),   rate (3, 8, "1/4."),
    rate (1, 2, "1/2"),    rate (3, 4, "1/2."),   rate (1, 1, "1/1"),     rate (2, 1, "2/1"),
} };
