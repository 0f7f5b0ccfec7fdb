/*
 * Turns a cutoff and a resonance into the four filter coefficients by looking them up in constant
 * grids. Both controls are scaled to grid steps and split into a cell index and a fraction, and
 * the same cell and fractions then serve all four tables. The Table enum indexes the tables, so
 * its order and theirs must stay the same. Nothing is kept between calls, and ranges are left to
 * the caller: UGDLFilter clamps both controls before it asks.
 */
#include "engine/ugens/filters/DLFilterTables.h"

#include <algorithm>

namespace
{
// Every value is the shortest decimal of the stored single-precision number.
// In both section-1 tables the columns from cutoff 0.3 upward repeat 0.3.
// clang-format off: one row of the grid a line.
constexpr float tables[DLFilterTables::numTables][DLFilterTables::gridSize][DLFilterTables::gridSize] = {
    {
        // F1
        { 8.64332e-07f, 0.623991f, 1.06477f, 1.49471f, 1.49471f, 1.49471f, 1.49471f, 1.49471f, 1.49471f, 1.49471f,
          1.49471f },
        { 9.04931e-07f, 0.649094f, 1.11035f, 1.4997f, 1.4997f, 1.4997f, 1.4997f, 1.4997f, 1.4997f, 1.4997f, 1.4997f },
        { 9.34387e-07f, 0.667118f, 1.14335f, 1.50303f, 1.50303f, 1.50303f, 1.50303f, 1.50303f, 1.50303f, 1.50303f,
          1.50303f },
        { 9.58146e-07f, 0.681559f, 1.17049f, 1.50555f, 1.50555f, 1.50555f, 1.50555f, 1.50555f, 1.50555f, 1.50555f,
          1.50555f },
        { 9.78497e-07f, 0.693767f, 1.19351f, 1.5076f, 1.5076f, 1.5076f, 1.5076f, 1.5076f, 1.5076f, 1.5076f, 1.5076f },
        { 9.96263e-07f, 0.704425f, 1.2138f, 1.50931f, 1.50931f, 1.50931f, 1.50931f, 1.50931f, 1.50931f, 1.50931f,
          1.50931f },
        { 1.01213e-06f, 0.713933f, 1.23207f, 1.5108f, 1.5108f, 1.5108f, 1.5108f, 1.5108f, 1.5108f, 1.5108f, 1.5108f },
        { 1.02661e-06f, 0.722549f, 1.24876f, 1.5121f, 1.5121f, 1.5121f, 1.5121f, 1.5121f, 1.5121f, 1.5121f, 1.5121f },
        { 1.0401e-06f, 0.730449f, 1.26419f, 1.51327f, 1.51327f, 1.51327f, 1.51327f, 1.51327f, 1.51327f, 1.51327f,
          1.51327f },
        { 1.05235e-06f, 0.73776f, 1.27857f, 1.51433f, 1.51433f, 1.51433f, 1.51433f, 1.51433f, 1.51433f, 1.51433f,
          1.51433f },
        { 1.06389e-06f, 0.744575f, 1.29208f, 1.51529f, 1.51529f, 1.51529f, 1.51529f, 1.51529f, 1.51529f, 1.51529f,
          1.51529f },
    },
    {
        // D1
        { 2.10723f, 1.42599f, 0.957935f, 0.511803f, 0.511803f, 0.511803f, 0.511803f, 0.511803f, 0.511803f, 0.511803f,
          0.511803f },
        { 2.0708f, 1.38287f, 0.903358f, 0.504583f, 0.504583f, 0.504583f, 0.504583f, 0.504583f, 0.504583f, 0.504583f,
          0.504583f },
        { 2.04674f, 1.35348f, 0.864881f, 0.499791f, 0.499791f, 0.499791f, 0.499791f, 0.499791f, 0.499791f, 0.499791f,
          0.499791f },
        { 2.02863f, 1.33077f, 0.834366f, 0.496165f, 0.496165f, 0.496165f, 0.496165f, 0.496165f, 0.496165f, 0.496165f,
          0.496165f },
        { 2.01375f, 1.31212f, 0.808731f, 0.493237f, 0.493237f, 0.493237f, 0.493237f, 0.493237f, 0.493237f, 0.493237f,
          0.493237f },
        { 2.00146f, 1.29621f, 0.786436f, 0.490778f, 0.490778f, 0.490778f, 0.490778f, 0.490778f, 0.490778f, 0.490778f,
          0.490778f },
        { 1.99099f, 1.2823f, 0.76659f, 0.488656f, 0.488656f, 0.488656f, 0.488656f, 0.488656f, 0.488656f, 0.488656f,
          0.488656f },
        { 1.98168f, 1.26991f, 0.748625f, 0.48679f, 0.48679f, 0.48679f, 0.48679f, 0.48679f, 0.48679f, 0.48679f,
          0.48679f },
        { 1.97309f, 1.25872f, 0.732158f, 0.485124f, 0.485124f, 0.485124f, 0.485124f, 0.485124f, 0.485124f, 0.485124f,
          0.485124f },
        { 1.96583f, 1.24851f, 0.716915f, 0.48362f, 0.48362f, 0.48362f, 0.48362f, 0.48362f, 0.48362f, 0.48362f,
          0.48362f },
        { 1.95906f, 1.23911f, 0.702691f, 0.482248f, 0.482248f, 0.482248f, 0.482248f, 0.482248f, 0.482248f, 0.482248f,
          0.482248f },
    },
    {
        // F2
        { 7.06824e-08f, 0.0662842f, 0.125427f, 0.178981f, 0.228065f, 0.273515f, 0.31597f, 0.355935f, 0.393812f,
          0.429932f, 0.464569f },
        { 1.3328e-07f, 0.126438f, 0.241295f, 0.346611f, 0.444058f, 0.535025f, 0.620671f, 0.701977f, 0.779788f,
          0.854838f, 0.927782f },
        { 1.70226e-07f, 0.163039f, 0.313113f, 0.451931f, 0.581113f, 0.702143f, 0.816347f, 0.924899f, 1.02883f, 1.12906f,
          1.22638f },
        { 1.97405e-07f, 0.191187f, 0.369067f, 0.534705f, 0.689368f, 0.834355f, 0.970899f, 1.10011f, 1.22292f, 1.34011f,
          1.45222f },
        { 2.21271e-07f, 0.214647f, 0.416183f, 0.604836f, 0.781283f, 0.946391f, 1.10104f, 1.24599f, 1.3818f, 1.50873f,
          1.62666f },
        { 2.40736e-07f, 0.235041f, 0.457496f, 0.666604f, 0.86224f, 1.0446f, 1.21395f, 1.37044f, 1.51397f, 1.64399f,
          1.75947f },
        { 2.58096e-07f, 0.253243f, 0.494639f, 0.722313f, 0.935134f, 1.13239f, 1.31349f, 1.47776f, 1.62419f, 1.75136f,
          1.83095f },
        { 2.73955e-07f, 0.269781f, 0.528606f, 0.773365f, 1.00173f, 1.21184f, 1.40205f, 1.57065f, 1.7157f, 1.83488f,
          1.85273f },
        { 2.8856e-07f, 0.285005f, 0.560052f, 0.820688f, 1.06319f, 1.28434f, 1.48124f, 1.65106f, 1.79095f, 1.8713f,
          1.8713f },
        { 3.01173e-07f, 0.299159f, 0.589437f, 0.86493f, 1.12033f, 1.35087f, 1.55223f, 1.72046f, 1.85199f, 1.88742f,
          1.88742f },
        { 3.14164e-07f, 0.312422f, 0.617098f, 0.906569f, 1.17376f, 1.41216f, 1.61593f, 1.78009f, 1.90061f, 1.90163f,
          1.90163f },
    },
    {
        // D2
        { 3.72695f, 3.50913f, 3.31597f, 3.14797f, 2.99968f, 2.86713f, 2.74736f, 2.63811f, 2.53763f, 2.44451f,
          2.35764f },
        { 1.58194f, 1.5045f, 1.42924f, 1.3585f, 1.29157f, 1.2278f, 1.16659f, 1.10743f, 1.04983f, 0.993356f, 0.937582f },
        { 1.01237f, 0.968832f, 0.923551f, 0.877784f, 0.831739f, 0.785457f, 0.738864f, 0.6918f, 0.644041f, 0.59531f,
          0.545276f },
        { 0.714533f, 0.684964f, 0.654597f, 0.621689f, 0.586718f, 0.549952f, 0.511499f, 0.471339f, 0.429348f, 0.38532f,
          0.338973f },
        { 0.516692f, 0.499962f, 0.478721f, 0.454108f, 0.42664f, 0.396649f, 0.364312f, 0.329682f, 0.292708f, 0.253263f,
          0.211158f },
        { 0.377156f, 0.36611f, 0.35109f, 0.332529f, 0.310889f, 0.286496f, 0.259553f, 0.230161f, 0.198347f, 0.164083f,
          0.127319f },
        { 0.269839f, 0.262909f, 0.25243f, 0.238657f, 0.221961f, 0.202627f, 0.180863f, 0.15681f, 0.130566f, 0.10221f,
          0.0802068f },
        { 0.183811f, 0.179857f, 0.172857f, 0.163098f, 0.150849f, 0.136341f, 0.119768f, 0.101294f, 0.0810705f,
          0.0592572f, 0.0553231f },
        { 0.112874f, 0.110924f, 0.106691f, 0.100447f, 0.092364f, 0.0826068f, 0.0713364f, 0.0587118f, 0.0448989f,
          0.0343482f, 0.0343482f },
        { 0.0532257f, 0.0523627f, 0.0503953f, 0.047335f, 0.0432618f, 0.0382668f, 0.0324507f, 0.0259239f, 0.018808f,
          0.0163041f, 0.0163041f },
        { 0.201716f, 0.00169736f, 0.00163437f, 0.00153131f, 0.00139071f, 0.00121602f, 0.00101152f, 0.000782193f,
          0.00053365f, 0.000530969f, 0.000530969f },
    },
};
// clang-format on

float interpolateTable (const float (&t)[DLFilterTables::gridSize][DLFilterTables::gridSize], int row, int column,
                        float rowFraction, float columnFraction) noexcept
{
    // Each corner of the cell weighs in by how near the point lies to it, and the four weights add
    // up to 1. Cutoff 0.15 with resonance 0.05 lies in the middle of a cell, so each corner counts
    // a quarter: for the section-2 frequency (0.0662842 + 0.125427 + 0.126438 + 0.241295) / 4 =
    // 0.139861. Row and column may be at most gridSize - 2, as the next row and column are read
    // too.
    return (1.0f - columnFraction) * (1.0f - rowFraction) * t[row][column]
           + columnFraction * (1.0f - rowFraction) * t[row][column + 1]
           + rowFraction * (1.0f - columnFraction) * t[row + 1][column]
           + columnFraction * rowFraction * t[row + 1][column + 1];
}
} // namespace

// The limits below hold only the upper end of the index. A negative control of a whole grid step
// or more would give a negative index, and NaN has no defined conversion to int, so the caller
// must keep both out. Above 1 the index stays in the grid but the fraction passes 1, which
// extrapolates from the last cell.
DLFilterTables::Coefficients DLFilterTables::interpolate (float cutoff, float resonance) noexcept
{
    // At cutoff 1 the column index would be the last one and its right-hand
    // neighbour would lie past the row; reading the last cell pair with full
    // weight on the right gives the same value without leaving the table.
    const float scaledCutoff = cutoff * 10.0f;
    // Cutoff 0.37 scales to 3.7, which is column 3 with fraction 0.7.
    const int column = std::min (static_cast<int> (scaledCutoff), gridSize - 2);
    // Taken from the limited column, not from the truncated value: at cutoff 1 this is 10 - 9 = 1,
    // the last column in full. A fraction of 0 there would give the value for cutoff 0.9 instead.
    const float columnFraction = scaledCutoff - static_cast<float> (column);
    const float scaledResonance = resonance * 10.0f;
    // Up to resonance 0.98 the limit changes nothing: 9.8 is row 9 with fraction 0.8, so the last
    // row never counts for more than 0.8.
    const int row = std::min (static_cast<int> (scaledResonance), gridSize - 2);
    const float rowFraction = scaledResonance - static_cast<float> (row);

    // The fields are filled by position, and as all are floats a changed order in Coefficients
    // would swap them without an error. From cutoff 0.3 upward only section 2 still follows the
    // cutoff: at resonance 0, going from 0.3 to 0.5 leaves f1 at 1.49471 and d1 at 0.511803, while
    // f2 rises from 0.178981 to 0.273515.
    return { interpolateTable (tables[section1Frequency], row, column, rowFraction, columnFraction),
             interpolateTable (tables[section1Damping], row, column, rowFraction, columnFraction),
             interpolateTable (tables[section2Frequency], row, column, rowFraction, columnFraction),
             interpolateTable (tables[section2Damping], row, column, rowFraction, columnFraction) };
}

// Gives a stored grid value without interpolation. Resonance comes first here, while interpolate
// takes the cutoff first: row 0, column 3 of the section-1 frequency is 1.49471, but row 3, column
// 0 is 9.58146e-07. Both indices must lie in 0 .. 10 and the table must be below numTables, as
// nothing is checked.
float DLFilterTables::entry (Table table, int resonanceRow, int cutoffColumn) noexcept
{
    return tables[table][resonanceRow][cutoffColumn];
}
