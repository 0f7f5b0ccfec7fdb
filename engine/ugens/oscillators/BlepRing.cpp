/*
 * Adds band-limited corrections, interpolated from shared tables, to the cells ahead of the
 * current position and then moves that position on. Both insertions locate their table entry
 * through indexFor and accumulate, so events close together overlap correctly. The current cell
 * has to be read before advance moves past it.
 */
#include "engine/ugens/oscillators/BlepRing.h"

#include <algorithm>

BlepRing::BlepRing() noexcept
    : steps (BlepTables::get().steps()),
      ramps (BlepTables::get().ramps())
{
    std::fill (cells, cells + length, 0.0f);
}

BlepRing::Index BlepRing::indexFor (float tau) noexcept
{
    float q = tau * static_cast<float> (BlepTables::oversampling);
    // Only out-of-range sync values give such a tau; the placement is then
    // arbitrary, but the conversion below must stay defined.
    if (! (q > -1.0e9f && q < 1.0e9f))
        q = 0.0f;
    // With 64 table phases per sample, tau 0.3 gives q 19.2, so phase 19 and fraction 0.2.
    const int whole = static_cast<int> (q);
    return { whole & (BlepTables::oversampling - 1), q - static_cast<float> (whole) };
}

void BlepRing::insertStep (float tau, float scale) noexcept
{
    const Index index = indexFor (tau);
    float* cell = cells + position;
    const BlepTables::StepEntry* entry = steps + index.phase;
    for (int t = 0; t < BlepTables::taps; ++t, entry += BlepTables::oversampling)
        cell[t] += scale * (entry->residual + index.fraction * entry->difference);
}

void BlepRing::insertRamp (float tau, float scale) noexcept
{
    const Index index = indexFor (tau);
    float* cell = cells + position;
    const float* entry = ramps + index.phase;
    for (int t = 0; t < BlepTables::taps; ++t, entry += BlepTables::oversampling)
        cell[t] += scale * (entry[0] + index.fraction * (entry[1] - entry[0]));
}

void BlepRing::advance() noexcept
{
    if (++position < positions)
        return;
    // The tail holds corrections for samples still to come, so it moves to the front. The
    // remaining cells must be zero because insertions add to them.
    std::copy (cells + positions, cells + length, cells);
    std::fill (cells + BlepTables::taps, cells + length, 0.0f);
    position = 0;
}
