/*
 * Checks a delay line, an echo and the saturation curve by rendering small patches and comparing
 * them with values worked out by hand or by a second render. A typical test adds the module,
 * configures its maximum delay, connects sources for signal, time or gain, sets a probe and
 * renders in blocks. The maximum must be configured before the first render, because the ring is
 * made when the sample rate is set. Loops through an adder are checked against a sample-by-sample
 * model or against the same line outside the loop, and several renders are repeated in other block
 * splits to show that the split does not matter.
 */
#include "tests/engine/ugens/UGenRig.h"

#include "engine/CubicReader.h"
#include "engine/ugens/delay/EchoModule.h"
#include "engine/ugens/arithmetic/UG2Add.h"
#include "engine/ugens/delay/UGDelay.h"
#include "engine/ugens/shared/UnitMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace ugenrig;

namespace
{
constexpr int delayLineId = 10;
constexpr int delaySignalId = 2;
constexpr int delayTimeId = 3;
constexpr int delayGainId = 4;

// The frame must be below the length, as the index is not checked.
std::vector<float> impulseAt (std::size_t frame, std::size_t length, float height = 1.0f)
{
    std::vector<float> samples (length, 0.0f);
    samples[frame] = height;
    return samples;
}

// Two sines of unrelated step keep neighbouring samples distinct, so a read that is off by one
// sample shows up.
std::vector<float> delaySine (std::size_t length, float step = 0.05f)
{
    std::vector<float> samples;
    for (std::size_t i = 0; i < length; ++i)
        samples.push_back (std::sin (step * static_cast<float> (i))
                           + 0.25f * std::sin (0.31f * static_cast<float> (i)));
    return samples;
}

// A delay line of `typeId` fed by `signal` (zeros after its end); the
// delay time comes from the value unless a time source is added.
Rig& patch (Rig& rig, int typeId, int maximumMs, const std::vector<float>& signal, std::size_t frames)
{
    rig.add (typeId, delayLineId);
    // This has to come before the first render: a maximum configured after it leaves the line
    // without a ring, as WithoutARingTheOutputIsSilent shows.
    rig.configure (delayLineId, DelayConfiguration::maximumDelay, maximumMs);
    std::vector<float> padded = signal;
    // The resize also cuts a signal longer than the render. Without the zeros a short source would
    // not fall silent: the eight-value time source further down is expected to repeat.
    padded.resize (frames, 0.0f);
    rig.addSource (delaySignalId, Flags::varying, padded);
    rig.connect (delaySignalId, delayLineId, 0);
    rig.probe (delayLineId);
    return rig;
}

void setDelay (Rig& rig, float milliseconds)
{
    rig.post (makeValueMessage (milliseconds).toOutputModule (delayLineId));
}
} // namespace

TEST (UGDelay, ImpulseArrivesAfterExactlyTheConfiguredTime)
{
    // The time may come from input 1 or from a value message, and both must give the same result.
    // At 48000 Hz 10 ms is 480 samples, so the impulse from frame 3 arrives at frame 483, in the
    // third block.
    for (const bool timeOnInput : { true, false })
    {
        Rig rig (48000.0f);
        patch (rig, UGDelay::typeId, 100, impulseAt (3, 1024), 1024);
        if (timeOnInput)
        {
            rig.addSource (delayTimeId, Flags::constant, { 10.0f });
            rig.connect (delayTimeId, delayLineId, 1);
        }
        else
        {
            setDelay (rig, 10.0f);
        }
        const std::vector<float> out = rig.render ({ 100, 256, 256, 256, 156 });
        EXPECT_EQ (out, impulseAt (483, 1024)) << (timeOnInput ? "time on input 1" : "time as value");
        EXPECT_EQ (flagsOf (rig.module (delayLineId)), Flags::audioRate);
    }
}

TEST (UGDelay, ZeroDelayPassesTheInputInTheSameFrame)
{
    const std::vector<float> signal = delaySine (700);
    Rig rig (44100.0f);
    // No time is set here, so this also fixes zero as the default delay. The output can equal the
    // input only if a frame is written to the ring before it is read.
    patch (rig, UGDelay::typeId, 50, signal, 700);
    EXPECT_EQ (rig.render (700), signal);
}

TEST (UGDelay, FractionalDelayReadsWithTheCubicInterpolation)
{
    // 0.5 ms at 44100 Hz is 22.05 samples: between the samples 22 and 23 back.
    constexpr std::size_t frames = 600;
    const std::vector<float> signal = delaySine (frames);
    Rig rig (44100.0f);
    patch (rig, UGDelay::typeId, 100, signal, frames);
    setDelay (rig, 0.5f);
    const std::vector<float> out = rig.render (static_cast<int> (frames));

    // The ring holds 100 ms at 44100 Hz, which is 4410 samples. The 600 frames never go round it,
    // so a slot's index is also the frame that wrote it.
    const float length = 4410.0f;
    const float delay = 0.5f * (44100.0f / 1000.0f);
    // Gives the content of ring slot k once frame n is written. Slots later than n still hold
    // zero, and adding 4410 before the modulo brings k = -1 to slot 4409.
    auto written = [&] (long long k, std::size_t n)
    {
        const long long wrapped = (k + 4410) % 4410;
        return wrapped <= static_cast<long long> (n) ? signal[static_cast<std::size_t> (wrapped)] : 0.0f;
    };
    for (std::size_t n = 0; n < frames; ++n)
    {
        // The read position in the ring. For n = 0 it is -22.05, which wraps to about 4387.95, a
        // part not yet written; for n = 300 it is about 277.95, between samples 277 and 278.
        float r = static_cast<float> (n) - delay;
        if (r < 0.0f)
            r += length;
        // The position is not negative here, so truncation rounds down and t stays a fraction from
        // 0 up to 1.
        const auto i = static_cast<long long> (r);
        const auto t = static_cast<float> (static_cast<double> (r) - static_cast<double> (i));
        const float want =
            CubicReader::hermite (written (i - 1, n), written (i, n), written (i + 1, n), written (i + 2, n), t);
        ASSERT_NEAR (out[n], want, 1e-6f) << "sample " << n;
    }
    // Sample 278 is what a delay rounded to 22 samples would return at frame 300.
    EXPECT_GT (std::abs (out[300] - signal[278]), 1e-5f) << "a fractional delay is not a whole one";
}

TEST (UGDelay, RingLengthFollowsMaximumAndSampleRate)
{
    AudioEngine engine;
    engine.addModule (UGDelay::typeId, engine::outputChainIndex, 2);
    const DelayConfiguration maximum { DelayConfiguration::maximumDelay, 18000 };
    EXPECT_EQ (engine.configureModule (engine::outputChainIndex, 2, &maximum), 18000);
    DelayRing& line = dynamic_cast<UGDelay&> (*engine.getModule (engine::outputChainIndex, 2)).getRing();
    // Configuring the maximum allocates nothing by itself; the ring appears once a sample rate is
    // set.
    EXPECT_EQ (line.getBuffer(), nullptr);
    engine.setSampleRate (44100.0f);
    // Length is the maximum in milliseconds times the rate over 1000: 18000 * 44.1 = 793800.
    EXPECT_EQ (line.getLength(), 793800.0f);
    engine.setSampleRate (48000.0f);
    EXPECT_EQ (line.getLength(), 864000.0f);
    // The argument is a sample rate, not a length: 18000 ms at 96000 Hz gives 1728000 samples.
    EXPECT_TRUE (line.allocate (96000.0f));
    EXPECT_EQ (line.getLength(), 1728000.0f);
    EXPECT_EQ (line.getWritePositionAtSliceStart(), 0.0f);
}

namespace
{
// 300 frames of sound through a 10 ms line, a rate change, then 600 frames
// of silence: what comes out of the line after the change.
std::vector<float> tailAfterRateChange (float maximumMs, float firstRate, float secondRate)
{
    Rig rig (firstRate);
    patch (rig, UGDelay::typeId, static_cast<int> (maximumMs), delaySine (300), 900);
    setDelay (rig, 10.0f);
    rig.render (300);
    // The change comes between two renders, while the last 441 input samples or fewer are still
    // inside the line.
    rig.engine.setSampleRate (secondRate);
    return rig.render (600);
}
} // namespace

TEST (UGDelay, RateChangeThatResizesTheRingSilencesTheLine)
{
    // The ring grows from 793800 to 864000 samples, and its old content is dropped rather than
    // carried over, so even sound that had not yet come out is lost.
    const std::vector<float> tail = tailAfterRateChange (18000.0f, 44100.0f, 48000.0f);
    EXPECT_EQ (tail, std::vector<float> (600, 0.0f));
}

TEST (UGDelay, RateChangeThatKeepsTheLengthKeepsTheSound)
{
    struct Case
    {
        float maximumMs;
        float secondRate;
        // At the new rate 10 ms is a fraction of a sample longer.
        float tolerance;
    };
    // Within 0.00004 of the rate; and a new rate whose ring has the same length.
    for (const Case& c : { Case { 18000.0f, 44100.00003f, 1e-6f }, Case { 1000.0f, 44100.5f, 2e-3f } })
    {
        const std::vector<float> tail = tailAfterRateChange (c.maximumMs, 44100.0f, c.secondRate);
        const std::vector<float> sound = delaySine (300);
        // 10 ms is 441 samples: input frame k comes out at frame k + 441,
        // which is frame k + 141 of the tail.
        for (std::size_t k = 0; k + 141 < 300; ++k)
            EXPECT_NEAR (tail[k + 141], sound[k], c.tolerance) << "rate " << c.secondRate << " frame " << k;
    }
}

TEST (DelayLines, WithoutARingTheOutputIsSilent)
{
    struct Case
    {
        int typeId;
        // -1 means that no maximum is configured.
        int maximumMs;
        bool configureAfterRate;
    };
    const Case cases[] = {
        { UGDelay::typeId, -1, false },    { UGDelay::typeId, 0, false },    { UGDelay::typeId, 100, true },
        { EchoModule::typeId, -1, false }, { EchoModule::typeId, 0, false }, { EchoModule::typeId, 100, true },
    };
    for (const Case& c : cases)
    {
        Rig rig (48000.0f);
        rig.add (c.typeId, delayLineId);
        rig.addSource (delaySignalId, Flags::varying, delaySine (64));
        rig.connect (delaySignalId, delayLineId, 0);
        rig.addSource (delayGainId, Flags::constant, { 0.5f });
        if (c.typeId == EchoModule::typeId)
            rig.connect (delayGainId, delayLineId, 2);
        rig.probe (delayLineId);
        // Rendering one frame first sets the sample rate, so the maximum of 100 ms that follows
        // arrives too late to give a ring.
        if (c.configureAfterRate)
            rig.render (1);
        if (c.maximumMs >= 0)
            rig.configure (delayLineId, DelayConfiguration::maximumDelay, c.maximumMs);
        const std::vector<float> out = rig.render ({ 100, 156 });
        EXPECT_EQ (flagsOf (rig.module (delayLineId)), Flags::silent) << "type " << c.typeId << " max " << c.maximumMs;
        EXPECT_EQ (out, std::vector<float> (256, 0.0f));
    }
}

// A line without a ring must put exact zeros into the loop, without the offset of 1e-8 that a
// working line adds there. The adder's own 1e-8 is then the sole difference from the input.
TEST (UGDelay, WithoutARingInAFeedbackLoopTheLoopReadsExactZeros)
{
    constexpr int adder = 11;
    Rig rig (48000.0f);
    rig.add (UG2Add::typeId, adder);
    rig.add (UGDelay::typeId, delayLineId);
    rig.addSource (delaySignalId, Flags::varying, delaySine (64));
    rig.connect (delaySignalId, adder, 0);
    rig.connect (delayLineId, adder, 1);
    rig.connect (adder, delayLineId, 0);
    rig.probe (adder);
    const std::vector<float> out = rig.render (64);
    const std::vector<float> in = delaySine (64);
    for (std::size_t i = 0; i < in.size(); ++i)
        ASSERT_EQ (out[i], in[i] + 0.0f + 1e-8f) << "sample " << i;
}

TEST (UGDelay, InAFeedbackLoopEachSampleCarriesTheDenormalOffset)
{
    constexpr int adder = 11;
    constexpr std::size_t frames = 700;
    const std::vector<float> in = impulseAt (5, frames);
    Rig rig (48000.0f);
    rig.add (UG2Add::typeId, adder);
    rig.add (UGDelay::typeId, delayLineId);
    rig.configure (delayLineId, DelayConfiguration::maximumDelay, 20);
    rig.addSource (delaySignalId, Flags::varying, in);
    rig.connect (delaySignalId, adder, 0);
    rig.connect (delayLineId, adder, 1);
    rig.connect (adder, delayLineId, 0);
    rig.probe (delayLineId);
    setDelay (rig, 1.0f);
    // The ring of 20 ms holds 960 samples, more than the 700 frames, so the model below needs no
    // wrapping.
    const std::vector<float> out = rig.render ({ 100, 1, 255, 344 });

    // 1 ms is 48 samples; the adder reads the line's previous sample.
    std::vector<float> sums (frames, 0.0f);
    float previousOut = 0.0f;
    for (std::size_t n = 0; n < frames; ++n)
    {
        // The order of the additions matters for the exact comparison, since 1e-8 is lost in
        // rounding next to a large sum. One round takes 49 samples, 48 in the line and one in the
        // loop: the impulse at 5 comes out at 53, then at 102.
        sums[n] = in[n] + previousOut + 1e-8f;
        const float delayed = n >= 48 ? sums[n - 48] : 0.0f;
        ASSERT_EQ (out[n], delayed + 1e-8f) << "sample " << n;
        previousOut = out[n];
    }
}

TEST (UnitMath, SaturationPassesSamplesBelowTwoAndRoundsOffTowardsFour)
{
    for (const float x :
         { 0.0f, -0.0f, 1e-40f, -1e-40f, 0.5f, -1.0f, 1.5f, std::nextafter (2.0f, 0.0f), -std::nextafter (2.0f, 0.0f) })
    {
        // The bytes are compared because == would accept 0 for -0; tiny denormals must also come
        // through unchanged.
        const float y = unitmath::saturate (x);
        EXPECT_EQ (std::memcmp (&x, &y, sizeof x), 0) << x;
    }

    EXPECT_EQ (unitmath::saturate (2.0f), 2.0f);
    EXPECT_NEAR (unitmath::saturate (4.0f), 2.0f + std::sqrt (2.0f), 1e-6f);
    EXPECT_EQ (unitmath::saturate (std::numeric_limits<float>::infinity()), 4.0f);
    EXPECT_EQ (unitmath::saturate (-std::numeric_limits<float>::infinity()), -4.0f);
    EXPECT_TRUE (std::isnan (unitmath::saturate (std::numeric_limits<float>::quiet_NaN())));

    // Smooth at the knee: the slope just above it is still 1.
    const float h = 1e-3f;
    EXPECT_NEAR ((unitmath::saturate (2.0f + h) - 2.0f) / h, 1.0f, 1e-3f);

    // Walks up in steps of 0.1 percent to show that the curve never falls, never passes 4 and is
    // odd, so that negative samples mirror positive ones. The last check makes sure it really
    // approaches 4 instead of levelling off early.
    float previous = 2.0f;
    for (float x = 2.0f; x < 1e30f; x *= 1.001f)
    {
        const float y = unitmath::saturate (x);
        ASSERT_GE (y, previous) << x;
        ASSERT_LE (y, 4.0f) << x;
        ASSERT_EQ (unitmath::saturate (-x), -y) << x;
        previous = y;
    }
    EXPECT_GT (previous, 3.999f);
}

// A loop that adds 0.5 to its own delayed output every millisecond grows
// without end through a plain line; a saturating line holds it below 4,
// the same in any block split.
TEST (UGDelay, ASaturatingLineHoldsASelfOscillatingLoopWithinFour)
{
    // Builds the same loop with or without saturated writes, so that the two renders differ in
    // that setting or in the block split alone.
    auto renderLoop = [] (bool saturating, std::initializer_list<int> blocks)
    {
        constexpr int adder = 11;
        Rig rig (48000.0f);
        rig.add (UG2Add::typeId, adder);
        rig.add (UGDelay::typeId, delayLineId);
        rig.configure (delayLineId, DelayConfiguration::maximumDelay, 20);
        if (saturating)
            rig.configure (delayLineId, DelayConfiguration::saturateWrites, 1);
        rig.addSource (delaySignalId, Flags::constant, { 0.5f });
        rig.connect (delaySignalId, adder, 0);
        rig.connect (delayLineId, adder, 1);
        rig.connect (adder, delayLineId, 0);
        rig.probe (delayLineId);
        setDelay (rig, 1.0f);
        return rig.render (blocks);
    };

    // Each round of 49 samples adds 0.5, so 4800 frames make about 97 rounds and reach roughly
    // 48.5.
    const std::vector<float> plain = renderLoop (false, { 4800 });
    EXPECT_GT (plain.back(), 40.0f);

    const std::vector<float> held = renderLoop (true, { 4800 });
    for (std::size_t n = 0; n < held.size(); ++n)
    {
        ASSERT_LE (std::abs (held[n]), 4.0f) << "sample " << n;
        // As long as the plain loop is below 2, nothing written has reached the curve's knee, so
        // both loops must agree exactly.
        if (std::abs (plain[n]) < 2.0f)
        {
            ASSERT_EQ (held[n], plain[n]) << "sample " << n;
        }
    }
    // It settles where the saturation takes off the 0.5 each pass adds: a
    // sum of 3.8633 is written as 3.3633.
    EXPECT_NEAR (held.back(), 3.3633f, 1e-3f);
    EXPECT_EQ (renderLoop (true, { 100, 1, 255, 4000, 444 }), held);
}

// One way of closing the loop, together with the kind of delay time used. The name becomes part of
// the test's name.
struct DelayLoopCase
{
    const char* name;
    bool closedThroughTime; // else through the signal, as an echo closes it
    Flags timeFlags;
};

class DelayInALoop : public ::testing::TestWithParam<DelayLoopCase>
{
};

// Closed through an adder, the line must read as it does outside the loop
// when fed what the adder made: its own previous sample plus the source.
TEST_P (DelayInALoop, ReadsAsTheSameLineFedWhatTheLoopMade)
{
    const DelayLoopCase& c = GetParam();
    constexpr int adder = 11;
    constexpr std::size_t frames = 600;
    const std::vector<float> signal = c.closedThroughTime ? std::vector<float> { 0.5f } : delaySine (frames);
    std::vector<float> times;
    // The constant 1.3 ms is 62.4 samples, so it too reads between samples. The other times sweep
    // between 1 and 4 ms, which leaves room under the 20 ms maximum for the line's output to be
    // added when the loop runs through the time.
    for (std::size_t i = 0; i < frames; ++i)
        times.push_back (c.timeFlags == Flags::constant
                             ? 1.3f
                             : 1.0f + 3.0f * std::abs (std::sin (0.021f * static_cast<float> (i))));

    Rig looped (48000.0f);
    looped.add (UG2Add::typeId, adder);
    looped.add (UGDelay::typeId, delayLineId);
    looped.configure (delayLineId, DelayConfiguration::maximumDelay, 20);
    looped.addSource (delaySignalId, c.closedThroughTime ? Flags::constant : Flags::varying, signal);
    looped.addSource (delayTimeId, c.timeFlags, times);
    // The adder takes the source that belongs to the closed path, and its sum goes back to that
    // same input of the line: 0 for the signal, 1 for the time. The other source goes straight to
    // the line.
    looped.connect (c.closedThroughTime ? delayTimeId : delaySignalId, adder, 0);
    looped.connect (delayLineId, adder, 1);
    looped.connect (adder, delayLineId, c.closedThroughTime ? 1 : 0);
    looped.connect (c.closedThroughTime ? delaySignalId : delayTimeId, delayLineId, c.closedThroughTime ? 0 : 1);
    looped.probe (delayLineId);
    const std::vector<float> out = looped.render ({ 100, 1, 255, 244 });

    // What the adder made: the source plus the line's previous sample.
    std::vector<float> sums;
    // Rebuilt from the rendered output rather than from a model of the line, so the comparison
    // tests how the line reads inside a loop, not the adder. Before frame 0 the previous sample
    // counts as zero.
    for (std::size_t n = 0; n < frames; ++n)
    {
        const float source = c.closedThroughTime ? times[n] : signal[n];
        sums.push_back (source + (n > 0 ? out[n - 1] : 0.0f) + 1e-8f);
    }
    Rig plain (48000.0f);
    patch (plain, UGDelay::typeId, 20, c.closedThroughTime ? std::vector<float> (frames, 0.5f) : sums, frames);
    // When the loop runs through the time, the sums are the delay times and change from sample to
    // sample, so they are flagged as audio rate.
    plain.addSource (delayTimeId, c.closedThroughTime ? Flags::audioRate : c.timeFlags,
                     c.closedThroughTime ? sums : times);
    plain.connect (delayTimeId, delayLineId, 1);
    // The plain line adds no offset, so the 1e-8 that the looped line puts on its output is added
    // in the comparison.
    const std::vector<float> expected = plain.render (static_cast<int> (frames));
    for (std::size_t n = 0; n < frames; ++n)
        ASSERT_EQ (out[n], expected[n] + 1e-8f) << "sample " << n;
}

INSTANTIATE_TEST_SUITE_P (Inputs, DelayInALoop,
                          ::testing::Values (DelayLoopCase { "SignalWithVaryingTime", false, Flags::audioRate },
                                             DelayLoopCase { "SignalWithConstantTime", false, Flags::constant },
                                             DelayLoopCase { "TimeWithConstantSignal", true, Flags::audioRate }),
                          [] (const ::testing::TestParamInfo<DelayLoopCase>& info)
                          { return std::string (info.param.name); });

TEST (UGDelay, DelayTimesThatAreNotNumbersOrFarBeyondTheRingStayInsideIt)
{
    const float huge = 1e30f;
    const float inf = std::numeric_limits<float>::infinity();
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> signal = delaySine (256);
    Rig rig (48000.0f);
    patch (rig, UGDelay::typeId, 10, signal, 256);
    // The eight times repeat over the 256 frames, which puts the value that is not a number at
    // frames 1, 9, 17 and so on. Besides infinities and huge values the list has 1234.5 ms, far
    // over the 10 ms maximum, and a negative time.
    rig.addSource (delayTimeId, Flags::audioRate, { 1.0f, notANumber, -huge, huge, inf, -inf, 1234.5f, -77.25f });
    rig.connect (delayTimeId, delayLineId, 1);
    const std::vector<float> out = rig.render (256);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        // For the other times no exact sample is demanded, just a finite one.
        ASSERT_TRUE (std::isfinite (out[i])) << "sample " << i;
        // Not a number reads as no delay.
        if (i % 8 == 1)
        {
            EXPECT_EQ (out[i], signal[i]);
        }
    }
}

TEST (UGDelay, VaryingDelayTimeRendersTheSameInAnyBlockSplit)
{
    // The times move between 1 and 5 ms, within the 10 ms maximum, and mostly fall between
    // samples, so each block has to pick up the moving time where the previous one left it.
    std::vector<float> times;
    for (int i = 0; i < 512; ++i)
        times.push_back (1.0f + 4.0f * std::abs (std::sin (0.013f * static_cast<float> (i))));
    auto render = [&] (const std::vector<int>& blocks)
    {
        Rig rig (48000.0f);
        patch (rig, UGDelay::typeId, 10, delaySine (512), 512);
        rig.addSource (delayTimeId, Flags::audioRate, times);
        rig.connect (delayTimeId, delayLineId, 1);
        return rig.render (blocks);
    };
    EXPECT_EQ (render (oneBlock()), render (unevenBlocks()));
}

namespace
{
// The blocks add up to 8 * 4096 = 32768 frames whatever the argument says, so frames must be 32768
// to keep the padded impulse from running out early.
std::vector<float> renderEcho (float gain, float delayMs, int maximumMs, std::size_t frames)
{
    Rig rig (48000.0f);
    patch (rig, EchoModule::typeId, maximumMs, impulseAt (0, frames), frames);
    rig.addSource (delayGainId, Flags::constant, { gain });
    rig.connect (delayGainId, delayLineId, 2);
    setDelay (rig, delayMs);
    return rig.render ({ 4096, 4096, 4096, 4096, 4096, 4096, 4096, 4096 });
}
} // namespace

TEST (EchoModule, GainHalvesEveryRepeatAndOneKeepsThemForever)
{
    for (const float gain : { 0.5f, 1.0f })
    {
        // 100 ms at 48000 Hz: a repeat every 4800 samples.
        const std::vector<float> out = renderEcho (gain, 100.0f, 1000, 32768);
        for (std::size_t i = 0; i < out.size(); ++i)
        {
            const bool repeat = i > 0 && i % 4800 == 0;
            // The first repeat has full height, since the gain applies to what goes round again:
            // with 0.5 the heights are 1 at 4800, 0.5 at 9600 and 0.25 at 14400. Powers of 0.5 are
            // exact in float, which allows the exact comparison. Frame 0 is zero because the input
            // itself is not passed through.
            const float want = repeat ? std::pow (gain, static_cast<float> (i / 4800 - 1)) : 0.0f;
            ASSERT_EQ (out[i], want) << "gain " << gain << " sample " << i;
        }
    }
}

TEST (EchoModule, ZeroDelayReturnsTheSampleWrittenOneRingLengthEarlier)
{
    // A 10 ms ring at 48000 Hz holds 480 samples.
    const std::vector<float> out = renderEcho (0.0f, 0.0f, 10, 32768);
    EXPECT_EQ (out, impulseAt (480, 32768));
}

TEST (EchoModule, SilentInputIntoAClearRingCostsNothingUntilSoundArrives)
{
    Rig rig (48000.0f);
    rig.add (EchoModule::typeId, delayLineId);
    rig.configure (delayLineId, DelayConfiguration::maximumDelay, 10);
    // The reference is kept so that the same source can be switched between silence and sound from
    // one render to the next.
    SignalSource& source = rig.addSource (delaySignalId, Flags::silent, {});
    rig.connect (delaySignalId, delayLineId, 0);
    rig.addSource (delayGainId, Flags::constant, { 0.5f });
    rig.connect (delayGainId, delayLineId, 2);
    rig.probe (delayLineId);
    setDelay (rig, 1.0f);
    auto& echo = rig.as<EchoModule> (delayLineId);
    const DelayRing& ring = echo.getRing();

    rig.render (100);
    EXPECT_EQ (flagsOf (echo), Flags::silent);
    EXPECT_EQ (ring.getWritePositionAtSliceStart(), 0.0f) << "no work while silent";

    // Sound at the input must wake the module at once, although it skipped its work in the render
    // before.
    source.set (Flags::varying, { 1.0f, 0.0f, 0.0f, 0.0f });
    rig.render (100);
    EXPECT_EQ (flagsOf (echo), Flags::audioRate);

    source.set (Flags::silent, {});
    rig.render (100);
    EXPECT_EQ (flagsOf (echo), Flags::audioRate) << "the ring still rings";
    // This is where the third render began: the second moved the position by 100 frames and the
    // first, being silent, did not move it at all.
    EXPECT_EQ (ring.getWritePositionAtSliceStart(), 100.0f);

    // The input is still silent here, so once the ring is cleared the module can go back to
    // skipping its work.
    rig.engine.resetAllModules();
    const std::vector<float> out = rig.render (100);
    EXPECT_EQ (flagsOf (echo), Flags::silent) << "a reset clears the ring";
    EXPECT_EQ (out, std::vector<float> (100, 0.0f));
}

TEST (EchoModule, VaryingGainAndTimeRenderTheSameInAnyBlockSplit)
{
    std::vector<float> gains;
    std::vector<float> times;
    for (int i = 0; i < 512; ++i)
    {
        // The gain stays within 0.9 either way, so the repeats cannot grow, and it changes sign
        // during the render.
        gains.push_back (0.9f * std::cos (0.01f * static_cast<float> (i)));
        times.push_back (0.5f + 2.0f * std::abs (std::sin (0.007f * static_cast<float> (i))));
    }
    auto render = [&] (const std::vector<int>& blocks)
    {
        Rig rig (48000.0f);
        // Sound lasts 64 frames and the ring holds 240 samples, so the 512 frames go round it
        // twice, and much of the output is repeats shaped by the moving gain and time.
        patch (rig, EchoModule::typeId, 5, delaySine (64), 512);
        rig.addSource (delayTimeId, Flags::varying, times);
        rig.connect (delayTimeId, delayLineId, 1);
        rig.addSource (delayGainId, Flags::audioRate, gains);
        rig.connect (delayGainId, delayLineId, 2);
        return rig.render (blocks);
    };
    EXPECT_EQ (render (oneBlock()), render (unevenBlocks()));
}
