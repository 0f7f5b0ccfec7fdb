#pragma once

// Tolerance tests, interpolation, clamping and snapping to a grid.
// Stateless and safe on any thread.

// |a - b| < 1e-6 in single precision; NaN never compares equal.
bool approximatelyEqualFloat (float a, float b) noexcept;

// |a - b| < 1e-6 in double precision.
bool approximatelyEqualDouble (double a, double b) noexcept;

// a + (b - a) * t, with t not clamped.
double lerp (double t, double a, double b) noexcept;

// As lerp, with t clamped to 0..1.
double lerpClamped (double t, double a, double b) noexcept;

// Where x lies from a (0) to b (1); 0 when a == b.
double inverseLerp (double x, double a, double b) noexcept;

// v clamped between the bounds, which may come in either order.
double clampToRange (double v, double a, double b) noexcept;

// v snapped to the grid a + k * interval inside the range between a and b.
// A value in the upper half of the final partial step snaps to the end of
// the range. An interval of 0 leaves v as it is. A step count that is not
// finite throws boost's rounding error.
double snapToInterval (double v, double a, double b, double interval);

// As snapToInterval, for the point at t (clamped to 0..1) between a and b.
double snapNormalisedToInterval (double t, double a, double b, double interval);

// v rounded to a multiple of step, ties toward positive infinity.
// A step of 0 leaves v as it is.
int roundToMultiple (int v, int step) noexcept;

// v rounded to the grid origin + k * step, ties toward positive infinity.
int snapToGrid (int v, int step, int origin) noexcept;
