/*
 * Checks cubic interpolation between the four samples around a fractional position, both for a
 * buffer read as a loop and for one taken as zero outside its ends. A formula written out in the
 * test supplies the expected values for the mono reads. Those reads then serve as the reference
 * for the stereo and float-position reads, which must match them exactly and not just within a
 * tolerance.
 */
#include "engine/CubicReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The interpolation written out from its definition, with explicit values.
float expected (float ym, float y0, float y1, float y2, float t)
{
    // The curve meets y0 at t = 0, with slope c1, and y1 at t = 1. For the points -1, 4, 1.5, -5
    // and t = 0.5, c1 is 1.25, c3 is 1.75 and c2 is -5.5, which gives 3.46875.
    const float c1 = 0.5f * (y1 - ym);
    const float c3 = 1.5f * (y0 - y1) + 0.5f * (y2 - ym);
    const float c2 = c1 + ym - y0 - c3;
    return y0 + t * (c1 + t * (c2 + t * c3));
}

const std::vector<float> data { 3.0f, -1.0f, 4.0f, 1.5f, -5.0f, 9.0f };
const std::vector<float> other { 0.5f, 0.25f, -2.0f, 8.0f, 1.0f, -0.5f };

struct ReadCase
{
    double x;
    float wrapped;
    float unwrapped;
};
} // namespace

TEST (CubicReader, MatchesTheFormulaWrappedAndUnwrapped)
{
    CubicReader reader;
    reader.setBuffer (6, data.data());
    // Position 4.75 lies between samples 4 and 5, so its fourth point is sample 0 when wrapped and
    // zero when not. Position 13.5 wraps to 1.5, but unwrapped it is past the end and reads 0.
    const ReadCase cases[] {
        { 0.0, expected (9.0f, 3.0f, -1.0f, 4.0f, 0.0f), expected (0.0f, 3.0f, -1.0f, 4.0f, 0.0f) },
        { 0.25, expected (9.0f, 3.0f, -1.0f, 4.0f, 0.25f), expected (0.0f, 3.0f, -1.0f, 4.0f, 0.25f) },
        { 2.5, expected (-1.0f, 4.0f, 1.5f, -5.0f, 0.5f), expected (-1.0f, 4.0f, 1.5f, -5.0f, 0.5f) },
        { 4.75, expected (1.5f, -5.0f, 9.0f, 3.0f, 0.75f), expected (1.5f, -5.0f, 9.0f, 0.0f, 0.75f) },
        { 5.5, expected (-5.0f, 9.0f, 3.0f, -1.0f, 0.5f), expected (-5.0f, 9.0f, 0.0f, 0.0f, 0.5f) },
        { 13.5, expected (3.0f, -1.0f, 4.0f, 1.5f, 0.5f), 0.0f },
    };
    for (const ReadCase& c : cases)
    {
        EXPECT_FLOAT_EQ (reader.read (c.x), c.wrapped) << "x = " << c.x;
        EXPECT_FLOAT_EQ (reader.readNoWrap (c.x), c.unwrapped) << "x = " << c.x;
    }
    EXPECT_FLOAT_EQ (reader.read (3.0), 1.5f) << "a whole position reads the sample itself";
}

TEST (CubicReader, StereoReadsBothChannelsAtOnePosition)
{
    CubicReader stereo;
    stereo.setBuffer (6, data.data(), other.data());
    CubicReader left;
    left.setBuffer (6, data.data());
    CubicReader right;
    right.setBuffer (6, other.data());
    // The positions run past the sixth sample, so the wrapped and the zero-padded ends are
    // compared too.
    for (double x = 0.0; x < 8.0; x += 0.37)
    {
        float a = 0.0f;
        float b = 0.0f;
        stereo.readStereo (x, a, b);
        EXPECT_EQ (a, left.read (x));
        EXPECT_EQ (b, right.read (x));
        stereo.readStereoNoWrap (x, a, b);
        EXPECT_EQ (a, left.readNoWrap (x));
        EXPECT_EQ (b, right.readNoWrap (x));
    }
}

TEST (CubicReader, EmptyReaderReadsZero)
{
    CubicReader reader;
    EXPECT_EQ (reader.read (1.5), 0.0f);
    EXPECT_EQ (reader.readNoWrap (0.0), 0.0f);
}

// The inline read of a float position must give the bits of the general
// read everywhere: inside, at both ends (where points wrap), beyond the
// buffer and at fractions close to whole frames.
TEST (CubicReader, FloatPositionsReadExactlyAsTheGeneralRead)
{
    const float positions[] = { 0.0f, 0.25f, 0.999999f, 1.0f,   1.0000001f, 2.5f,  3.0f,  3.4999998f, 3.5f,  3.75f,
                                4.0f, 4.5f,  5.0f,      5.999f, 6.0f,       13.5f, -0.5f, -7.25f,     1.0e9f };
    CubicReader reader;
    // Below four samples the points of one read wrap onto each other; at length 1 they are all
    // sample 0.
    for (const int length : { 6, 4, 3, 2, 1 })
    {
        reader.setBuffer (length, data.data());
        for (const float x : positions)
        {
            EXPECT_EQ (reader.readFloatPosition (x), reader.read (static_cast<double> (x)))
                << "length " << length << ", position " << x;
        }
    }
    reader.setBuffer (0, nullptr);
    EXPECT_EQ (reader.readFloatPosition (2.5f), 0.0f);
}
