/*
 * Checks that the oscillator gives the same result whichever internal routine renders it. The way
 * an input is connected selects the routine: pitch at control or audio rate, sync present or not,
 * and a feedback loop for the per-sample tick. Most tests render one patch as the reference and
 * compare another with it, exactly where the arithmetic must agree and within a tolerance where it
 * may differ. The hard sync and shape change tests also use a phase or sine value computed here.
 * Channel 0 is the waveform and channel 1 the sync output.
 */
#include "SuperOscPatch.h"

#include <gtest/gtest.h>

namespace
{
using namespace superosctest;

constexpr int controlRateType = 1201;
constexpr int loopGainId = 11;

// Copies its input as a varying control-rate signal: neither constant nor
// audio-rate, so the oscillator reads its pitch in runs.
class ControlRate : public Module
{
public:
    ControlRate()
    {
        numInputs = 1;
        numOutputs = 1;
    }
    void bindPorts() override
    {
        inputs.bind (0, &in);
        outputs.bind (0, &out);
    }
    bool prepare() noexcept override { return true; }
    // Both member pointers move on by n, so a further call without a new bind continues where the
    // last one stopped.
    void process (int n) noexcept override
    {
        for (int i = 0; i < n; ++i)
            *out++ = *in++;
    }
    void handleMessage (const EngineMessage&) noexcept override {}

    const float* in = nullptr;
    float* out = nullptr;
};

// The end value is not reached: the last sample lies one step, (to - from) / frames, short of it.
std::vector<float> sweep (float from, float to)
{
    std::vector<float> s (frames);
    for (int i = 0; i < frames; ++i)
        s[static_cast<std::size_t> (i)] = from + (to - from) * static_cast<float> (i) / frames;
    return s;
}

// A sync event every 137 samples, at varying sub-sample ages.
std::vector<float> syncEvents()
{
    std::vector<float> s (frames, 0.0f);
    // Since 137 % 5 is 2, i % 5 runs through 0, 2, 4, 1, 3, which gives the ages 0.1, 0.42, 0.74,
    // 0.26 and 0.58 in turn.
    for (int i = 50; i < frames; i += 137)
        s[static_cast<std::size_t> (i)] = 0.1f + 0.8f * static_cast<float> (i % 5) / 5.0f;
    return s;
}

enum class PitchRate
{
    control,
    audio
};

// Harness inputs 0, 1 and 2 are pitch, sync and width. The same three signals are passed for each
// combination, so two renders with equal arguments but other block sizes can be compared sample
// for sample.
std::vector<std::vector<float>> renderRoutine (int shape, PitchRate pitchRate, bool sync,
                                               const std::vector<int>& blocks)
{
    OscPatch osc (pitchRate == PitchRate::audio, sync, true);
    // The direct pitch connection was left out above, so that the pitch reaches the oscillator
    // only through module 12 and arrives at control rate.
    if (pitchRate == PitchRate::control)
    {
        osc.patch.getEngine().registerModuleType (controlRateType, [] { return std::make_unique<ControlRate>(); });
        osc.patch.add (controlRateType, 12);
        osc.patch.feed (0, 12, 0);
        osc.patch.connect (12, 0, oscId, 0);
    }
    return osc.patch.render ({ sweep (-0.35f, 0.1f), syncEvents(), sweep (0.1f, 0.9f) }, blocks,
                             { shapeMessage (shape) });
}

TEST (UGSuperOsc, EveryProcessRoutineIgnoresBlockBoundaries)
{
    for (const int shape : { W::sawtooth, W::sine, W::pulse, W::triangle })
        for (const PitchRate pitchRate : { PitchRate::control, PitchRate::audio })
            for (const bool sync : { false, true })
            {
                // Equality is exact and covers both channels, so state carried from block to block
                // must not differ by even one rounding step.
                const auto whole = renderRoutine (shape, pitchRate, sync, { frames });
                for (const auto& blocks : unevenSplits())
                    ASSERT_EQ (renderRoutine (shape, pitchRate, sync, blocks), whole)
                        << "shape " << shape << ", audio-rate pitch " << (pitchRate == PitchRate::audio) << ", sync "
                        << sync;
            }
}

// In a feedback loop (the oscillator's output fed back through a gain of 0
// into its width input) the tick routines run.
std::vector<float> renderInLoop (int shape, bool sync, const std::vector<int>& blocks)
{
    // Width is not fed from the harness here, because the loop occupies that input.
    OscPatch osc (true, sync, false);
    osc.patch.add (testmodules::gainType, loopGainId);
    osc.patch.connect (oscId, 0, loopGainId, 0);
    osc.patch.connect (loopGainId, 0, oscId, 2);
    // The zero gain keeps the fed-back width at 0 whatever the oscillator plays. The loop thus
    // changes how the samples are computed but not the width they are computed from.
    const auto out = osc.patch.render ({ sweep (-0.35f, 0.1f), syncEvents() }, blocks,
                                       { shapeMessage (shape), makeValueMessage (0.0f).toOutputModule (loopGainId) });
    // Without this check the comparison could pass while the block routines were still running.
    EXPECT_TRUE (osc.patch.module<UGSuperOsc> (oscId).isInFeedbackLoop());
    return out[0];
}

TEST (UGSuperOsc, TickRoutinesMatchThePerSampleProcessRoutines)
{
    for (const int shape : { W::sawtooth, W::sine, W::pulse, W::triangle })
        for (const bool sync : { false, true })
        {
            // The reference connects width and feeds it zeros, which matches the zero that the
            // loop delivers.
            OscPatch reference (true, sync, true);
            const auto expected =
                reference.patch.render ({ sweep (-0.35f, 0.1f), syncEvents(), std::vector<float> (frames, 0.0f) },
                                        { frames }, { shapeMessage (shape) })[0];
            // The pulse's tick restart plays its first cycle square; the
            // corrections of that cycle have faded a cycle and 80 samples on.
            // With these sync events the phase never reaches that first
            // edge, so the synced pulse keeps its square width.
            if (shape == W::pulse && sync)
                continue;
            const std::size_t from = shape == W::pulse ? 600 : 0;
            for (const auto& blocks : unevenSplits())
            {
                const auto looped = renderInLoop (shape, sync, blocks);
                for (std::size_t i = from; i < expected.size(); ++i)
                    ASSERT_NEAR (looped[i], expected[i], 1.0e-6f)
                        << "shape " << shape << ", sync " << sync << ", frame " << i;
            }
        }
}

// B's sync input follows A's sync output: B restarts at each wrap of A with
// the sub-sample age of that wrap, and repeats A's value on that sample.
TEST (UGSuperOsc, HardSyncRestartsTheCycleAtTheSubSampleInstant)
{
    constexpr int slaveId = 20;
    const float masterInc = incrementFor (lowPitch);
    const float slaveInc = incrementFor (-0.1f);
    for (const int shape : { W::sawtooth, W::sine, W::pulse, W::triangle })
    {
        OscPatch osc;
        // A separate oscillator at the same pitch supplies the sync signal that the patch's master
        // sends, because both channels of the patch are taken over by the slave below.
        const auto master = OscPatch().patch.render ({ std::vector<float> (frames, lowPitch) }, { frames })[1];
        osc.patch.add (UGSuperOsc::typeId, slaveId);
        osc.patch.feedConstant (-0.1f, slaveId, 0);
        osc.patch.connect (oscId, 1, slaveId, 1);
        osc.patch.bind (0, slaveId, 0);
        osc.patch.bind (1, slaveId, 1);
        const auto out = osc.patch.render ({ std::vector<float> (frames, lowPitch) }, { frames },
                                           { shapeMessage (shape, 0, slaveId) });

        // The loop adds an increment before it looks at the phase, so these start one increment
        // early: the sawtooth is at 0.5 on frame 0. The sine has no such offset and is one
        // increment ahead on frame 0.
        float phase = shape == W::sawtooth
                          ? 0.5f - slaveInc
                          : (shape == W::triangle ? 0.25f - slaveInc : (shape == W::pulse ? -slaveInc : 0.0f));
        int syncs = 0;
        for (std::size_t m = 0; m < master.size(); ++m)
        {
            ASSERT_LT (std::abs (out[0][m]), 1.75f) << "shape " << shape << ", frame " << m;
            const float s = master[m];
            float expected = 0.0f;
            if (s != 0.0f)
            {
                // The sync value is the age of the wrap in samples plus 1e-20, which keeps an age
                // of zero distinct from no event. An age of 0.25 puts the slave a quarter of its
                // own increment into the new cycle.
                phase = slaveInc * (s - 1.0e-20f);
                expected = s;
                ++syncs;
            }
            else if ((phase += slaveInc) >= 1.0f)
            {
                phase -= 1.0f;
                // The phase left over after a wrap, divided by the increment, is the time since
                // the wrap in samples.
                expected = phase / slaveInc;
            }
            ASSERT_NEAR (out[1][m], expected, 1.0e-3f) << "shape " << shape << ", frame " << m;
        }
        EXPECT_EQ (syncs, static_cast<int> (frames * masterInc));
    }
}

TEST (UGSuperOsc, ConstantOrUnconnectedSyncInputHasNoEffect)
{
    const auto free = OscPatch().patch.render ({ std::vector<float> (frames, lowPitch) }, { frames });
    OscPatch held;
    // A held 0.5 would mark an event if it were read sample by sample, yet both channels must
    // equal those of the free-running oscillator.
    held.patch.feedConstant (0.5f, oscId, 1);
    EXPECT_EQ (held.patch.render ({ std::vector<float> (frames, lowPitch) }, { frames }), free);
}

TEST (UGSuperOsc, ShapeMessageChangesTheWaveformAtItsSample)
{
    const float inc = incrementFor (lowPitch);
    const auto sawtooth = OscPatch().patch.render ({ std::vector<float> (frames, lowPitch) }, { frames })[0];
    const auto toSine = OscPatch().patch.render ({ std::vector<float> (frames, lowPitch) }, { frames },
                                                 { shapeMessage (W::sine, 300) })[0];
    // The message is due at frame 300, so the frames before it must be untouched to the last bit.
    for (std::size_t i = 0; i < 300; ++i)
        ASSERT_EQ (toSine[i], sawtooth[i]) << i;
    // The sine starts from phase zero on the message's own frame, and one increment later it is
    // sin (2 pi inc).
    EXPECT_EQ (toSine[300], 0.0f);
    EXPECT_NEAR (toSine[301], std::sin (6.2831853f * inc), 1.0e-4f);

    // Changing to the triangle lets what the sawtooth scheduled play out for
    // 72 samples; after that it is a triangle started at frame 300.
    const auto toTriangle = OscPatch().patch.render ({ std::vector<float> (frames, lowPitch) }, { frames },
                                                     { shapeMessage (W::triangle, 300) })[0];
    const auto triangle = OscPatch().patch.render ({ std::vector<float> (frames, lowPitch) }, { frames },
                                                   { shapeMessage (W::triangle) })[0];
    for (std::size_t i = 0; i < 300; ++i)
        ASSERT_EQ (toTriangle[i], sawtooth[i]) << i;
    // Frame 301 must still differ from a fresh triangle, which proves that the sawtooth's pending
    // corrections were not dropped.
    EXPECT_GT (std::abs (toTriangle[301] - triangle[1]), 1.0e-3f);
    // The reference triangle started at frame 0, so it is read 300 frames earlier.
    for (std::size_t i = 300 + 72; i < toTriangle.size(); ++i)
        ASSERT_NEAR (toTriangle[i], triangle[i - 300], 1.0e-5f) << i;
}
} // namespace
