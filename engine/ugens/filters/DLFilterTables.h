#pragma once

// Tuning of the two cascaded state-variable sections of UGDLFilter: frequency
// and damping of each section, measured on an 11 x 11 grid of resonance (rows
// 0.0 .. 1.0) by normalised cutoff (columns 0.0 .. 1.0, 1.0 = Nyquist).
class DLFilterTables
{
public:
    static constexpr int gridSize = 11;

    enum Table
    {
        section1Frequency,
        section1Damping,
        section2Frequency,
        section2Damping,
        numTables
    };

    struct Coefficients
    {
        float f1, d1, f2, d2;
    };

    // Bilinear interpolation of all four tables. cutoff must lie in 0 .. 1 and
    // resonance in 0 .. 0.98; the read never leaves the grid, also at cutoff 1.
    static Coefficients interpolate (float cutoff, float resonance) noexcept;

    static float entry (Table table, int resonanceRow, int cutoffColumn) noexcept;
};
