/*
 * Checks a phasor whose period is a note value at the engine's tempo and whose phase can be
 * aligned to the song position. A test sets position and play state through block(), which renders
 * one block, and reads phase and increment from the two channels. At 120 BPM and 48 kHz a quarter
 * note lasts 24000 samples, the number behind most expected values. Phase carries over from block
 * to block within a test, so the order of the calls matters.
 */
#include "tests/engine/ugens/SplitRendering.h"
#include "tests/engine/ugens/UGenHarness.h"

#include <gtest/gtest.h>

namespace
{
constexpr int phasorTempoType = 18;
constexpr int tempoPhasorId = 10;

EngineMessage toPhasor (EngineMessage message, int offset = 0)
{
    return message.toOutputModule (tempoPhasorId).setSampleOffset (offset);
}

// A tempo phasor at 120 BPM and 48 kHz, phase on channel 0, increment on 1.
class UGPhasorTempoTest : public ::testing::Test
{
protected:
    UGPhasorTempoTest()
    {
        // The harness is declared last in the class but is still constructed before this body
        // runs.
        harness.add (phasorTempoType, tempoPhasorId);
        harness.bind (0, tempoPhasorId, 0);
        harness.bind (1, tempoPhasorId, 1);
        engine().setTempo (120.0f);
    }

    AudioEngine& engine() { return harness.getEngine(); }

    // One block at the given song position.
    std::vector<std::vector<float>> block (int n, double position, bool playing,
                                           const std::vector<EngineMessage>& messages = {})
    {
        // Position and play state are set before rendering, because the block reads them as its
        // starting point.
        engine().setPpqPosition (position);
        engine().setPlayState (playing, false);
        return harness.render ({}, { n }, messages);
    }

    UGenHarness harness { 0, 48000.0f };
};
} // namespace

TEST_F (UGPhasorTempoTest, IncrementIsOnePeriodPerNoteValueAtTheTempo)
{
    const struct
    {
        int numerator;
        int denominator;
        double samplesPerPeriod;
    } cases[] = {
        { 1, 4, 24000.0 },  // one quarter at 120 BPM: half a second
        { 3, 8, 36000.0 },  // dotted quarter: 3 * 4 / 8 is 1.5 quarters, not 1
        { 2, 1, 192000.0 }, // eight quarters
        { 1, 64, 1500.0 },  // a sixteenth of a quarter
    };
    for (const auto& c : cases)
    {
        // Numerator and denominator are both sent in each case, since the phasor keeps the values
        // of the case before.
        const auto out = block (16, 0.0, false,
                                { toPhasor (makeTempoNumeratorMessage (c.numerator)),
                                  toPhasor (makeTempoDenominatorMessage (c.denominator)) });
        EXPECT_FLOAT_EQ (out[1][0], static_cast<float> (1.0 / c.samplesPerPeriod))
            << c.numerator << "/" << c.denominator;
    }
}

TEST_F (UGPhasorTempoTest, NoteValueOfZeroOrLessIsIgnored)
{
    const auto out = block (16, 0.0, false,
                            { toPhasor (makeTempoNumeratorMessage (0)), toPhasor (makeTempoDenominatorMessage (-8)) });
    // Both messages are dropped, which leaves the initial quarter note and its 24000 samples.
    EXPECT_FLOAT_EQ (out[1][0], 1.0f / 24000.0f);
}

TEST_F (UGPhasorTempoTest, PlaybackStartAlignsThePhaseToTheSongPosition)
{
    const auto stopped = block (256, 7.0, false);
    EXPECT_EQ (stopped[0][0], 0.0f);
    const auto started = block (256, 2.5, true);
    // With a quarter note as period, position 2.5 is halfway through the third one.
    EXPECT_NEAR (started[0][0], 0.5f, 1e-6f);
    EXPECT_NEAR (started[0][1], 0.5f + 1.0f / 24000.0f, 1e-6f);
}

TEST_F (UGPhasorTempoTest, PositionBeforeTheSongStartAlignsToZero)
{
    block (256, 3.3, false);
    // The result has to be 0 and not 0.3, which is what wrapping -0.7 into [0, 1) would give.
    EXPECT_NEAR (block (16, -0.7, true)[0][0], 0.0f, 1e-6f);
}

TEST_F (UGPhasorTempoTest, ResyncInsideABlockUsesThePositionOfItsSlice)
{
    // A stopped transport free-runs from its first alignment; the change of
    // note value at frame 100 re-aligns at the song position of that frame.
    const auto out = block (512, 0.0, false, { toPhasor (makeTempoNumeratorMessage (2), 100) });
    EXPECT_NEAR (out[0][99], 99.0f / 24000.0f, 1e-6f);
    // Two quarters are now one period, so the position of 100 / 24000 quarters is halved. Using
    // the position of the block's start would give 0 instead.
    EXPECT_NEAR (out[0][100], (100.0f / 24000.0f) / 2.0f, 1e-6f);
}

TEST_F (UGPhasorTempoTest, ModeZeroFreeRunsWhilePlaying)
{
    block (1, 0.5, true);
    // The position jumps to 0.9, but the phase only moves on by the one sample of the block
    // before.
    EXPECT_NEAR (block (16, 0.9, true)[0][0], 0.5f + 1.0f / 24000.0f, 1e-6f);
}

TEST_F (UGPhasorTempoTest, ModeOneRealignsAtBlockStartsOnlyWhenOffByAThirtySecond)
{
    block (1, 0.5, true, { toPhasor (makeTempoSyncModeMessage (1)) });
    // 0.52 is about 0.02 away from the running phase, less than 1/32 = 0.03125, so the phase runs
    // on. The next block at 0.6 is about 0.1 away and re-aligns.
    EXPECT_NEAR (block (1, 0.52, true)[0][0], 0.5f + 1.0f / 24000.0f, 1e-6f);
    EXPECT_NEAR (block (1, 0.6, true)[0][0], 0.6f, 1e-6f);
    // Not taken modulo 1: 0.99 against 0.005 is far off.
    block (1, 0.99, true);
    // The plain difference is about 0.985, although the two phases are only 0.015 apart across the
    // wrap, so the phase is set to 0.005.
    EXPECT_NEAR (block (1, 1.005, true)[0][0], 0.005f, 1e-6f);
    // Stopped: no re-alignment.
    EXPECT_NEAR (block (1, 1.5, false)[0][0], 0.005f + 1.0f / 24000.0f, 1e-6f);
}

TEST_F (UGPhasorTempoTest, SwitchIntoModeOneRealigns)
{
    block (1, 0.5, true);
    // Without the re-alignment the phase would run on at about 0.50004.
    EXPECT_NEAR (block (1, 0.8, true, { toPhasor (makeTempoSyncModeMessage (1)) })[0][0], 0.8f, 1e-6f);
}

TEST_F (UGPhasorTempoTest, OutputDoesNotDependOnBlockBoundariesWhilePlaying)
{
    const auto out = expectSameOverSplits (
        unevenSplits(),
        [] (const std::vector<int>& blocks)
        {
            UGenHarness run (0, 48000.0f);
            run.add (phasorTempoType, tempoPhasorId);
            run.bind (0, tempoPhasorId, 0);
            run.getEngine().setTempo (120.0f);
            run.getEngine().setPlayState (true, false);
            std::vector<float> phases;
            int frame = 0;
            // Blocks are rendered one call at a time, because the song position has to be set
            // between them.
            for (const int n : blocks)
            {
                // The position moves by 1 / 24000 quarter per frame, as in real playback. If it
                // stood still, mode 1 could see the phase as off and re-align it.
                run.getEngine().setPpqPosition (1.25 + frame / 24000.0);
                // Mode and note value go in with the first block alone; later blocks bring nothing
                // but a new position.
                const auto messages = frame == 0
                                          ? std::vector<EngineMessage> { toPhasor (makeTempoSyncModeMessage (1)),
                                                                         toPhasor (makeTempoDenominatorMessage (8)) }
                                          : std::vector<EngineMessage> {};
                const auto out = run.render ({}, { n }, messages);
                phases.insert (phases.end(), out[0].begin(), out[0].end());
                frame += n;
            }
            return phases;
        },
        1e-6f);
    // An eighth note is half a quarter, so position 1.25 is 2.5 periods and the phase starts at
    // 0.5.
    EXPECT_NEAR (out[0], 0.5f, 1e-6f);
}
