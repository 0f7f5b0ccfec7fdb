#pragma once

// Maps a pitch value to Hz: p = 0 is 329.6 Hz (MIDI note 64) and one unit of
// p spans 64 semitones. Uses a fast power of two, exact to about 1e-4.
using PitchToFrequencyFunction = float (*) (float pitch);

float pitchToFrequency (float pitch) noexcept;
