/*
 * Checks arithmetic units against small models computed in the same float operations, so most
 * comparisons are exact. A table of input kinds drives the two-input units, with
 * expectedArithmetic giving the samples and the table giving the output flags. Single tests then
 * cover values near zero or one and a four-input adder. The last group closes a loop between two
 * units, where each result depends on the sample before, and compares it with a recursive model,
 * with another unit or across block splits.
 */
#include "tests/engine/ugens/UGenRig.h"

#include "engine/ugens/arithmetic/UG2Add.h"
#include "engine/ugens/arithmetic/UG2Divide.h"
#include "engine/ugens/arithmetic/UG2Multiply.h"
#include "engine/ugens/arithmetic/UG2Subtract.h"
#include "engine/ugens/arithmetic/UG4Add.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

using namespace ugenrig;

namespace
{
constexpr int arithmeticUnitId = 10;
constexpr int sourceA = 2;
constexpr int sourceB = 3;
constexpr int arithmeticFrames = 64;

// How an input is fed: unconnected, or from a source with these flags.
enum class Feed
{
    unconnected,
    silent,
    constant,
    varying,
    audioRate
};

// Cycles through seven values from -0.6 to 0.9 in steps of 0.25. None of them is zero, so a zero
// in a result comes from the unit and not from this signal.
float varyingA (int i)
{
    return 0.25f * static_cast<float> (i % 7) - 0.6f;
}

// Cycles through five values from 1.5 down to 1.0, so it can serve as a divisor without meeting
// the near-zero rule. Against the seven-step signal, a pair of values repeats only after 35
// samples.
float varyingB (int i)
{
    return 1.5f - 0.125f * static_cast<float> (i % 5);
}

// With these two, the four operations give 3.5, 2.5, 1.5 and 6, so a unit that computes the wrong
// one cannot pass by chance.
constexpr float constantA = 3.0f;
constexpr float constantB = 0.5f;

// What an input reads at sample i: zeros unless a sounding source feeds it.
float sample (Feed feed, int i, float (*varying) (int), float constant)
{
    switch (feed)
    {
        case Feed::constant: return constant;
        case Feed::varying:
        case Feed::audioRate: return varying (i);
        default: return 0.0f;
    }
}

// The table holds 64 samples, which is no multiple of 7 or 5. A source that wraps restarts the
// pattern at index 0: frame 64 plays varying (0), not varying (64).
std::vector<float> table (float (*varying) (int))
{
    std::vector<float> samples;
    for (int i = 0; i < arithmeticFrames; ++i)
        samples.push_back (varying (i));
    return samples;
}

void addFeed (Rig& rig, int sourceId, Feed feed, int input, float (*varying) (int), float constant)
{
    // Unconnected is not the same as silent: here no source and no connection exist, so the unit
    // may fall back on its value, while a silent source is connected and reads as zero.
    if (feed == Feed::unconnected)
        return;
    const Flags flags = feed == Feed::silent     ? Flags::silent
                        : feed == Feed::constant ? Flags::constant
                        : feed == Feed::varying  ? Flags::varying
                                                 : Flags::audioRate;
    rig.addSource (sourceId, flags, feed == Feed::constant ? std::vector<float> { constant } : table (varying));
    rig.connect (sourceId, arithmeticUnitId, input);
}

// The limit itself counts as zero: a divisor of exactly 1e-6 in either sign gives 0, not a huge
// quotient.
float quotient (float n, float d)
{
    return std::abs (d) <= 1e-6f ? 0.0f : n / d;
}

// The result the unit must compute from what its inputs read and its value,
// following which inputs are connected.
float expectedArithmetic (int typeId, Feed a, Feed b, float v, int i)
{
    const float x = sample (a, i, varyingA, constantA);
    const float y = sample (b, i, varyingB, constantB);
    const bool aConnected = a != Feed::unconnected;
    const bool bConnected = b != Feed::unconnected;
    // Add and multiply look only at input 1 to decide whether the value is used. Subtract and
    // divide look at input 0 first, where the value takes the place of the left operand. With
    // nothing connected and a value of 2, add gives 0 + 2 and subtract gives 2 - 0, while divide
    // has a zero divisor and gives 0.
    switch (typeId)
    {
        case UG2Add::typeId: return bConnected ? x + y : x + v;
        case UG2Multiply::typeId: return bConnected ? x * y : x * v;
        case UG2Subtract::typeId: return ! aConnected ? v - y : ! bConnected ? x - v : x - y;
        default: return ! aConnected ? quotient (v, y) : ! bConnected ? quotient (x, v) : quotient (x, y);
    }
}

// One row of the table: how both inputs are fed, the value sent to the unit, and the output flags
// expected. The value is sent even when both inputs are connected, which shows that it is then
// ignored: constants 3 and 0.5 with value 2 must add up to 3.5, not 5.5.
struct FlagCase
{
    int typeId;
    Feed a;
    Feed b;
    float value;
    Flags flags;
};

// GoogleTest prints the parameter through this operator, so a failing row shows its feeds and
// expected flags instead of raw bytes.
std::ostream& operator<< (std::ostream& os, const FlagCase& c)
{
    return os << "type " << c.typeId << " a " << static_cast<int> (c.a) << " b " << static_cast<int> (c.b) << " value "
              << c.value << " -> " << nameOf (c.flags);
}

constexpr Feed U = Feed::unconnected;
constexpr Feed S = Feed::silent;
constexpr Feed C = Feed::constant;
constexpr Feed V = Feed::varying;
constexpr Feed R = Feed::audioRate;

// For a sum, the busiest input decides the flag: audio rate over varying, varying over constant,
// constant over silent. A product is silent as soon as one factor is silent or the value is
// negligible, even if the other factor is at audio rate. A quotient is silent for a silent
// dividend as well as for a silent or missing divisor. Rows with 5e-7 lie below the 1e-6 limit,
// while 0.001 lies above it and must still divide.
const FlagCase flagCases[] = {
    // a + b
    { UG2Add::typeId, S, S, 2.0f, Flags::silent },
    { UG2Add::typeId, C, C, 2.0f, Flags::constant },
    { UG2Add::typeId, C, S, 2.0f, Flags::constant },
    { UG2Add::typeId, V, C, 2.0f, Flags::varying },
    { UG2Add::typeId, R, C, 2.0f, Flags::audioRate },
    { UG2Add::typeId, S, R, 2.0f, Flags::audioRate },
    { UG2Add::typeId, V, S, 2.0f, Flags::varying },
    { UG2Add::typeId, V, V, 2.0f, Flags::varying },
    // a + value
    { UG2Add::typeId, S, U, 5e-7f, Flags::silent },
    { UG2Add::typeId, U, U, 0.0f, Flags::silent },
    { UG2Add::typeId, U, U, 2.0f, Flags::constant },
    { UG2Add::typeId, S, U, 2.0f, Flags::constant },
    { UG2Add::typeId, C, U, 2.0f, Flags::constant },
    { UG2Add::typeId, V, U, 2.0f, Flags::varying },
    { UG2Add::typeId, R, U, 2.0f, Flags::audioRate },
    // a × b
    { UG2Multiply::typeId, S, V, 2.0f, Flags::silent },
    { UG2Multiply::typeId, V, S, 2.0f, Flags::silent },
    { UG2Multiply::typeId, C, C, 2.0f, Flags::constant },
    { UG2Multiply::typeId, C, V, 2.0f, Flags::varying },
    { UG2Multiply::typeId, V, C, 2.0f, Flags::varying },
    { UG2Multiply::typeId, R, V, 2.0f, Flags::audioRate },
    { UG2Multiply::typeId, C, R, 2.0f, Flags::audioRate },
    { UG2Multiply::typeId, V, V, 2.0f, Flags::varying },
    // a × value
    { UG2Multiply::typeId, V, U, 0.0f, Flags::silent },
    { UG2Multiply::typeId, R, U, 5e-7f, Flags::silent },
    { UG2Multiply::typeId, S, U, 2.0f, Flags::silent },
    { UG2Multiply::typeId, C, U, 2.0f, Flags::constant },
    { UG2Multiply::typeId, V, U, 2.0f, Flags::varying },
    { UG2Multiply::typeId, R, U, 2.0f, Flags::audioRate },
    // value − b
    { UG2Subtract::typeId, U, S, 0.0f, Flags::silent },
    { UG2Subtract::typeId, U, S, 1.0f, Flags::constant },
    { UG2Subtract::typeId, U, C, 1.0f, Flags::constant },
    { UG2Subtract::typeId, U, V, 1.0f, Flags::varying },
    { UG2Subtract::typeId, U, R, 1.0f, Flags::audioRate },
    { UG2Subtract::typeId, U, U, 2.0f, Flags::constant },
    { UG2Subtract::typeId, U, U, 0.0f, Flags::silent },
    // a − value
    { UG2Subtract::typeId, S, U, 0.0f, Flags::silent },
    { UG2Subtract::typeId, S, U, 1.0f, Flags::constant },
    { UG2Subtract::typeId, C, U, 1.0f, Flags::constant },
    { UG2Subtract::typeId, V, U, 1.0f, Flags::varying },
    { UG2Subtract::typeId, R, U, 1.0f, Flags::audioRate },
    // a − b
    { UG2Subtract::typeId, S, S, 1.0f, Flags::silent },
    { UG2Subtract::typeId, C, S, 1.0f, Flags::constant },
    { UG2Subtract::typeId, C, C, 1.0f, Flags::constant },
    { UG2Subtract::typeId, V, C, 1.0f, Flags::varying },
    { UG2Subtract::typeId, R, V, 1.0f, Flags::audioRate },
    // value ÷ b
    { UG2Divide::typeId, U, S, 1.0f, Flags::silent },
    { UG2Divide::typeId, U, U, 3.0f, Flags::silent },
    { UG2Divide::typeId, U, C, 1.0f, Flags::constant },
    { UG2Divide::typeId, U, V, 1.0f, Flags::varying },
    { UG2Divide::typeId, U, R, 1.0f, Flags::audioRate },
    // a ÷ value
    { UG2Divide::typeId, V, U, 0.0f, Flags::silent },
    { UG2Divide::typeId, S, U, 2.0f, Flags::silent },
    { UG2Divide::typeId, C, U, 0.001f, Flags::constant },
    { UG2Divide::typeId, V, U, 0.001f, Flags::varying },
    { UG2Divide::typeId, R, U, 2.0f, Flags::audioRate },
    // a ÷ b
    { UG2Divide::typeId, S, V, 1.0f, Flags::silent },
    { UG2Divide::typeId, V, S, 1.0f, Flags::silent },
    { UG2Divide::typeId, C, C, 1.0f, Flags::constant },
    { UG2Divide::typeId, V, C, 1.0f, Flags::varying },
    { UG2Divide::typeId, C, R, 1.0f, Flags::audioRate },
};

class TwoInputArithmetic : public ::testing::TestWithParam<FlagCase>
{
};

TEST_P (TwoInputArithmetic, FlagsAndSamplesFollowTheInputs)
{
    const FlagCase& c = GetParam();
    Rig rig;
    rig.add (c.typeId, arithmeticUnitId);
    addFeed (rig, sourceA, c.a, 0, varyingA, constantA);
    addFeed (rig, sourceB, c.b, 1, varyingB, constantB);
    rig.probe (arithmeticUnitId);
    // The message has offset 0 and sample 0 is checked too, so the value must be in force from the
    // first frame.
    rig.post (makeValueMessage (c.value).toOutputModule (arithmeticUnitId));

    const std::vector<float> out = rig.render (arithmeticFrames);

    EXPECT_EQ (flagsOf (rig.module (arithmeticUnitId)), c.flags) << nameOf (flagsOf (rig.module (arithmeticUnitId)));
    for (int i = 0; i < arithmeticFrames; ++i)
    {
        // Silent rows want exact zeros even where the model gives a tiny number: a silent input
        // plus 5e-7 models as 5e-7 but must read 0. Constant rows have no moving input, so frame 0
        // stands for the whole block.
        const float want = c.flags == Flags::silent     ? 0.0f
                           : c.flags == Flags::constant ? expectedArithmetic (c.typeId, c.a, c.b, c.value, 0)
                                                        : expectedArithmetic (c.typeId, c.a, c.b, c.value, i);
        ASSERT_EQ (out[static_cast<std::size_t> (i)], want) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P (FlagTable, TwoInputArithmetic, ::testing::ValuesIn (flagCases));
} // namespace

namespace
{
// A varying input 0 against a value, outside any loop.
std::vector<float> renderAgainstValue (int typeId, float value, const std::vector<float>& signal)
{
    // Input 1 stays unconnected, which makes the unit combine the signal with its value.
    Rig rig;
    rig.add (typeId, arithmeticUnitId);
    rig.addSource (sourceA, Flags::varying, signal);
    rig.connect (sourceA, arithmeticUnitId, 0);
    rig.probe (arithmeticUnitId);
    rig.post (makeValueMessage (value).toOutputModule (arithmeticUnitId));
    return rig.render (static_cast<int> (signal.size()));
}
} // namespace

// The factor differs from one by about 4.8e-7. Multiplying 0.9 by it would shift the result by
// several float steps, so the exact comparison tells a copy from a real multiplication.
TEST (UG2Multiply, FactorWithin1e6OfOneCopiesTheInputBitForBit)
{
    const std::vector<float> signal = table (varyingA);
    EXPECT_EQ (renderAgainstValue (UG2Multiply::typeId, 1.0000005f, signal), signal);
}

// Subtracting 5e-7 from 0.9 would also move it by several float steps, so only an untouched copy
// passes.
TEST (UG2Subtract, NegligibleValueCopiesTheInputBitForBit)
{
    const std::vector<float> signal = table (varyingA);
    EXPECT_EQ (renderAgainstValue (UG2Subtract::typeId, 5e-7f, signal), signal);
}

TEST (UG2Divide, DivisorWithin1e6OfZeroGivesExactlyZero)
{
    std::vector<float> divisor = table (varyingB);
    // The three divisors lie inside the limit, exactly on it with a negative sign, and at zero.
    // Their neighbours are ordinary divisors from 1.0 to 1.5, so the rule must be applied per
    // sample. Without it, sample 5 would be 0.65 / 5e-7, about 1.3 million.
    divisor[5] = 5e-7f;
    divisor[6] = -1e-6f;
    divisor[40] = 0.0f;
    Rig rig;
    rig.add (UG2Divide::typeId, arithmeticUnitId);
    rig.addSource (sourceA, Flags::varying, table (varyingA));
    rig.addSource (sourceB, Flags::varying, divisor);
    rig.connect (sourceA, arithmeticUnitId, 0);
    rig.connect (sourceB, arithmeticUnitId, 1);
    rig.probe (arithmeticUnitId);
    const std::vector<float> out = rig.render (arithmeticFrames);
    for (int i = 0; i < arithmeticFrames; ++i)
    {
        const bool guarded = i == 5 || i == 6 || i == 40;
        EXPECT_EQ (out[static_cast<std::size_t> (i)],
                   guarded ? 0.0f : varyingA (i) / divisor[static_cast<std::size_t> (i)])
            << "sample " << i;
    }
}

// A silent divisor gives a silent output in the table above, but a constant one that is merely
// tiny keeps the constant flag and writes zeros. Input 0 is unconnected, so the value 1 is the
// dividend, and a plain division would give about two million.
TEST (UG2Divide, ConstantNegligibleDivisorGivesAConstantZero)
{
    Rig rig;
    rig.add (UG2Divide::typeId, arithmeticUnitId);
    rig.addSource (sourceB, Flags::constant, { 5e-7f });
    rig.connect (sourceB, arithmeticUnitId, 1);
    rig.probe (arithmeticUnitId);
    rig.post (makeValueMessage (1.0f).toOutputModule (arithmeticUnitId));
    const std::vector<float> out = rig.render (arithmeticFrames);
    EXPECT_EQ (flagsOf (rig.module (arithmeticUnitId)), Flags::constant);
    EXPECT_EQ (out, std::vector<float> (arithmeticFrames, 0.0f));
}

// One rig renders all lengths from 1 to 256 in turn, 32896 frames in total, so the sources carry
// on from one length to the next and the frame counter must do the same.
TEST (UG4Add, ConstantInputs0And2WithVaryingInputs1And3SumForEverySliceLength)
{
    Rig rig;
    rig.add (UG4Add::typeId, arithmeticUnitId);
    rig.addSource (2, Flags::constant, { 0.75f });
    rig.addSource (3, Flags::varying, table (varyingA));
    rig.addSource (4, Flags::constant, { -2.5f });
    rig.addSource (5, Flags::varying, table (varyingB));
    for (int k = 0; k < 4; ++k)
        rig.connect (2 + k, arithmeticUnitId, k);
    rig.probe (arithmeticUnitId);

    int frame = 0;
    for (int length = 1; length <= 256; ++length)
    {
        const std::vector<float> out = rig.render (length);
        for (int i = 0; i < length; ++i, ++frame)
        {
            // The brackets matter because float addition depends on its order: the two constants
            // are summed first to -1.75, then the sum of the two varying inputs is added. The
            // modulo follows the 64-sample tables as they wrap.
            const float want =
                (0.75f + -2.5f) + (varyingA (frame % arithmeticFrames) + varyingB (frame % arithmeticFrames));
            ASSERT_EQ (out[static_cast<std::size_t> (i)], want) << "slice length " << length << " sample " << i;
        }
    }
}

TEST (UG4Add, OutputFlagsFollowAllFourInputs)
{
    struct Case
    {
        Flags inputs[4];
        Flags output;
    };
    const Case cases[] = {
        { { Flags::silent, Flags::silent, Flags::silent, Flags::silent }, Flags::silent },
        { { Flags::silent, Flags::constant, Flags::silent, Flags::constant }, Flags::constant },
        { { Flags::constant, Flags::varying, Flags::silent, Flags::constant }, Flags::varying },
        { { Flags::silent, Flags::silent, Flags::audioRate, Flags::constant }, Flags::audioRate },
    };
    for (const Case& c : cases)
    {
        Rig rig;
        rig.add (UG4Add::typeId, arithmeticUnitId);
        for (int k = 0; k < 4; ++k)
        {
            // The inputs hold 0.25, 0.5, 0.75 and 1.0. Each table has one entry, so even varying
            // and audio-rate sources keep a steady level and the sum can be predicted at any
            // frame.
            rig.addSource (2 + k, c.inputs[k], { 0.25f * static_cast<float> (k + 1) });
            rig.connect (2 + k, arithmeticUnitId, k);
        }
        rig.probe (arithmeticUnitId);
        const std::vector<float> out = rig.render (16);
        EXPECT_EQ (flagsOf (rig.module (arithmeticUnitId)), c.output)
            << nameOf (flagsOf (rig.module (arithmeticUnitId)));
        float want = 0.0f;
        // Silent sources have a table too, but it is not played. In the second case only inputs 1
        // and 3 sound, giving 0.5 + 1.0 = 1.5.
        for (int k = 0; k < 4; ++k)
            want += c.inputs[k] == Flags::silent ? 0.0f : 0.25f * static_cast<float> (k + 1);
        EXPECT_FLOAT_EQ (out[15], want);
    }
}

namespace
{
// y = x + 0.5 × (the multiplier's previous sample): an adder and a
// multiplier that read each other, the adder taking an impulse train.
std::vector<float> renderArithmeticLoop (int multiplierType, const std::vector<int>& blocks)
{
    constexpr int adder = 10;
    constexpr int multiplier = 11;
    Rig rig;
    rig.add (UG2Add::typeId, adder);
    rig.add (multiplierType, multiplier);
    // The table is 300 samples long and wraps, so a render of 512 frames meets the impulses again
    // at frames 300 and 400.
    std::vector<float> impulses (300, 0.0f);
    impulses[0] = 1.0f;
    impulses[100] = -2.0f;
    rig.addSource (sourceA, Flags::varying, impulses);
    rig.connect (sourceA, adder, 0);
    rig.connect (multiplier, adder, 1);
    rig.connect (adder, multiplier, 0);
    rig.probe (adder);
    // Dividing by 2 and multiplying by 0.5 give the loop the same gain, so either unit can take
    // the second place.
    rig.post (makeValueMessage (multiplierType == UG2Divide::typeId ? 2.0f : 0.5f).toOutputModule (multiplier));
    return rig.render (blocks);
}
} // namespace

TEST (ArithmeticInAFeedbackLoop, EveryOneSampleResultCarriesTheDenormalOffset)
{
    const std::vector<float> out = renderArithmeticLoop (UG2Multiply::typeId, { 300 });
    float previous = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const float x = i == 0 ? 1.0f : i == 100 ? -2.0f : 0.0f;
        // Both units add 1e-8 to each result, and the sum must be built in this order to match
        // exactly. After the impulse the output halves from 1 to 0.5 to 0.25, where the offset is
        // too small to show. It does not fade to zero, though: the loop settles near 4e-8, since
        // 4e-8 * 0.5 + 1e-8 + 1e-8 is 4e-8 again.
        const float y = x + previous + 1e-8f;
        ASSERT_EQ (out[i], y) << "sample " << i;
        previous = y * 0.5f + 1e-8f;
    }
}

// One way of wiring the loop. A negative factorInput sends the factor as the multiplier's value; 0
// or 1 names the input that a constant source feeds. The name becomes part of the test's name, so
// it must be unique and made of letters, digits or underscores.
struct LoopWiring
{
    const char* name;
    Flags sourceFlags;
    // The factor 0.5 as the multiplier's value, or from a constant source on
    // its input 1 or input 0 (the loop then enters on the other input).
    int factorInput;
};

class LoopInputs : public ::testing::TestWithParam<LoopWiring>
{
};

// The same loop as above with the adder's source or the multiplier's factor
// on constant inputs: every mix of moving and held inputs gives the model.
TEST_P (LoopInputs, GiveTheSameSamplesAsTheModel)
{
    const LoopWiring& c = GetParam();
    constexpr int adder = 10;
    constexpr int multiplier = 11;
    constexpr int factor = 12;
    std::vector<float> source (300, 0.0f);
    source[0] = 1.0f;
    source[100] = -2.0f;
    // A held source has a single entry. The output then climbs 0.25, 0.375, 0.4375 and on towards
    // 0.5.
    if (c.sourceFlags == Flags::constant)
        source = { 0.25f };

    Rig rig;
    rig.add (UG2Add::typeId, adder);
    rig.add (UG2Multiply::typeId, multiplier);
    rig.addSource (sourceA, c.sourceFlags, source);
    rig.connect (sourceA, adder, 0);
    rig.connect (multiplier, adder, 1);
    if (c.factorInput < 0)
    {
        rig.connect (adder, multiplier, 0);
        rig.post (makeValueMessage (0.5f).toOutputModule (multiplier));
    }
    else
    {
        rig.addSource (factor, Flags::constant, { 0.5f });
        rig.connect (factor, multiplier, c.factorInput);
        // The loop takes whichever input the factor leaves free: 1 - 0 is 1, and 1 - 1 is 0.
        rig.connect (adder, multiplier, 1 - c.factorInput);
    }
    rig.probe (adder);
    // The one-frame block falls on frame 100, so the second impulse stands alone between two block
    // boundaries. The total of 300 equals the source's length, so the table does not wrap.
    const std::vector<float> out = rig.render ({ 100, 1, 199 });

    float previous = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        // Limiting the index lets the same line read the 300-entry table frame by frame and the
        // one-entry table as a held level.
        const float x = source[std::min (i, source.size() - 1)];
        const float y = x + previous + 1e-8f;
        ASSERT_EQ (out[i], y) << "sample " << i;
        previous = (c.factorInput == 0 ? 0.5f * y : y * 0.5f) + 1e-8f;
    }
}

INSTANTIATE_TEST_SUITE_P (Wirings, LoopInputs,
                          ::testing::Values (LoopWiring { "ConstantSourceFactorValue", Flags::constant, -1 },
                                             LoopWiring { "FactorOnInput1", Flags::varying, 1 },
                                             LoopWiring { "FactorOnInput0", Flags::varying, 0 },
                                             LoopWiring { "ConstantSourceFactorOnInput1", Flags::constant, 1 }),
                          [] (const ::testing::TestParamInfo<LoopWiring>& info)
                          { return std::string (info.param.name); });

// Halving a float is exact whether done by division or multiplication as long as the number stays
// in the normal range, and the offset keeps the loop near 1e-8, far above the denormals. The two
// renders must therefore agree to the last bit.
TEST (ArithmeticInAFeedbackLoop, DividerInTheLoopMatchesTheMultiplier)
{
    const std::vector<float> viaDivide = renderArithmeticLoop (UG2Divide::typeId, { 300 });
    const std::vector<float> viaMultiply = renderArithmeticLoop (UG2Multiply::typeId, { 300 });
    ASSERT_EQ (viaDivide.size(), viaMultiply.size());
    for (std::size_t i = 0; i < viaDivide.size(); ++i)
        ASSERT_EQ (viaDivide[i], viaMultiply[i]) << "sample " << i;
}

// Both lists render 512 frames, but the second is cut after frames 1, 32 and 288. The first cut
// directly follows the opening impulse, so the multiplier's last sample must survive the boundary
// to reach the adder.
TEST (ArithmeticInAFeedbackLoop, SliceAndBlockBoundariesDoNotBreakTheLoop)
{
    EXPECT_EQ (renderArithmeticLoop (UG2Multiply::typeId, oneBlock()),
               renderArithmeticLoop (UG2Multiply::typeId, unevenBlocks()));
}

// Each output is fed back into its own divisor. While the output is 0, the adder gives at most
// 5e-7 plus the 1e-8 offset, about 5.1e-7, which stays inside the limit and keeps the output at 0.
// The guarded zero must not receive the offset itself, or the comparison with exact zeros would
// fail.
TEST (ArithmeticInAFeedbackLoop, NegligibleDivisorInTheLoopWritesAnExactZero)
{
    constexpr int divider = 10;
    constexpr int adder = 11;
    Rig rig;
    rig.add (UG2Divide::typeId, divider);
    rig.add (UG2Add::typeId, adder);
    rig.addSource (sourceA, Flags::varying, { 1.0f, 2.0f, 3.0f });
    rig.addSource (sourceB, Flags::varying, { 0.0f, 5e-7f, 0.0f });
    rig.connect (sourceA, divider, 0);
    rig.connect (sourceB, adder, 0);
    rig.connect (divider, adder, 1);
    rig.connect (adder, divider, 1);
    rig.probe (divider);
    const std::vector<float> out = rig.render (30);
    EXPECT_EQ (out, std::vector<float> (30, 0.0f));
}
