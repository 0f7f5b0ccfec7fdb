#pragma once

#include "engine/ugens/oscillators/BlepRing.h"

// The waveform state of one UGSuperOsc: phase, edge state, pulse width and
// level, and the correction ring. Each step advances one sample at the given
// increment, places the band-limited corrections for every jump of value or
// slope inside that sample, and returns the naive value of the new phase
// (the sine returns its output sample directly). syncOut receives the
// oscillator's sync output: 0, or the sub-sample position of a wrap + 1e-20.
// Owned by its oscillator; audio thread only.
class SuperOscWaveform
{
public:
    enum Shape
    {
        sawtooth = 0,
        sine = 1,
        pulse = 2,
        triangle = 3
    };

    // A sync input at or above this marks an event; the excess is its age.
    static constexpr float syncThreshold = 1.0e-20f;

    // Reflects a width into [inc, 1 - inc] so that every cycle keeps a high
    // and a low part.
    static float foldWidth (float width, float inc) noexcept;

    // width is the pulse's raw width input; unused by the other shapes.
    void restart (int shape, float inc, float width) noexcept;

    float sawtoothStep (float inc, float& syncOut) noexcept;
    float sineStep (float inc, float& syncOut) noexcept;
    float pulseStep (float inc, float width, float& syncOut) noexcept;
    float triangleStep (float inc, float& syncOut) noexcept;

    // The same with a sync event s (>= syncThreshold) in this sample; the
    // sync output then repeats s.
    float sawtoothSync (float inc, float s) noexcept;
    float sineSync (float inc, float s) noexcept;
    float pulseSync (float inc, float width, float s) noexcept;
    float triangleSync (float inc, float s) noexcept;

    // Mixes a naive value in and returns the corrected output sample.
    float frame (float naive) noexcept
    {
        ring.mixNaive (naive);
        const float out = ring.output();
        ring.advance();
        return out;
    }

    float getPhase() const noexcept { return phase; }
    const BlepRing& getRing() const noexcept { return ring; }

private:
    float wrapPhase (float p1, float inc, float& syncOut) noexcept;
    void pulseFall (float tau, float width, float inc) noexcept;

    float phase = 0.0f;
    BlepRing ring;
    // Pulse: 0 high, 1 low. Triangle: 0 rising, 1 falling.
    int edge = 0;
    float width = 0.5f;
    float pulseLevel = 0.5f;
};
