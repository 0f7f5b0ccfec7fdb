#pragma once

#include "engine/ugens/oscillators/BlepTables.h"

// The correction ring of one oscillator. Cell k + t holds, for the sample t
// places ahead, the corrections scheduled so far plus the naive value mixed
// in four samples early. The ring is 72 cells longer than its 256 positions
// so that an insertion never wraps; it is shifted once every 256 samples.
// Per sample the oscillator calls: insertions, mixNaive, output, advance.
class BlepRing
{
public:
    static constexpr int positions = 256;
    static constexpr int length = positions + BlepTables::taps;

    BlepRing() noexcept;

    // A jump of the naive value by scale, tau samples before the current
    // sample point.
    void insertStep (float tau, float scale) noexcept;
    // A change of the naive slope by scale per sample, tau samples back.
    void insertRamp (float tau, float scale) noexcept;

    void mixNaive (float value) noexcept { cells[position + BlepTables::jumpDelay] += value; }
    float output() const noexcept { return 2.0f * cells[position]; }
    void advance() noexcept;

    int getPosition() const noexcept { return position; }
    float getCell (int i) const noexcept { return cells[i]; }

private:
    struct Index
    {
        int phase;
        float fraction;
    };
    static Index indexFor (float tau) noexcept;

    const BlepTables::StepEntry* steps;
    const float* ramps;
    float cells[length];
    int position = 0;
};
