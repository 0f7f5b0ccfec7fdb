/*
 * Checks how the engine fills host channels from output rows and feeds host input rows to modules.
 * The tests preset the channels with a known value through fill, render 40 frames and look at
 * single samples: a zero then means that the engine cleared the channel, and the preset value that
 * it left the channel alone or added nothing to it. Rows and modules are set up separately, so
 * rows with no module behind them are covered too.
 */
#include "EngineFixture.h"

// Output channel 0 reads module 2 of the output chain, which is silent,
// constant or audio-rate depending on what feeds it.
class HostOutput : public EngineFixture
{
public:
    enum class Source
    {
        silent,
        constant,
        ramp
    };

protected:
    void build (Source source)
    {
        engine.addModule (passType, outChain, 2);
        // Silent and constant use the same module type and differ only in the value message below.
        // Without that message the module stays at zero.
        if (source == Source::ramp)
            engine.addModule (rampType, globalChain, 3);
        else
            engine.addModule (constantType, globalChain, 3);
        engine.connect (globalChain, 3, 0, outChain, 2, 0);
        bindOutput (0, 2);
        engine.enableProcessing();
        // A block of no frames delivers the message ahead of the test's own render, which can then
        // start with the value in place.
        if (source == Source::constant)
            render (0, { makeValueMessage (0.25f).toGlobalModule (3) });
    }

    void fill (float value)
    {
        for (auto& channel : out)
            channel.assign (40, value);
    }
};

struct CopyCase
{
    HostOutput::Source source;
    bool add;
    float expectedAt10;
};

class HostOutputCopy : public HostOutput, public ::testing::WithParamInterface<CopyCase>
{
};

TEST_P (HostOutputCopy, FollowsTheSourceFlags)
{
    build (GetParam().source);
    // Comes after build, because build itself renders in the constant case.
    fill (2.0f);
    render (40, {}, GetParam().add);
    // The ramp's sample i has the value i, so index 10 gives 10, or 12 when added to the preset 2.
    // Index 39 lies 29 higher; the other sources give the same value at both places.
    EXPECT_EQ (out[0][10], GetParam().expectedAt10);
    EXPECT_EQ (out[0][39],
               GetParam().source == Source::ramp ? GetParam().expectedAt10 + 29.0f : GetParam().expectedAt10);
    EXPECT_EQ (out[1][10], 2.0f) << "an unbound, disabled row leaves its channel alone";
}

INSTANTIATE_TEST_SUITE_P (Flags, HostOutputCopy,
                          ::testing::Values (CopyCase { HostOutput::Source::silent, false, 0.0f },
                                             CopyCase { HostOutput::Source::silent, true, 2.0f },
                                             CopyCase { HostOutput::Source::constant, false, 0.25f },
                                             CopyCase { HostOutput::Source::constant, true, 2.25f },
                                             CopyCase { HostOutput::Source::ramp, false, 10.0f },
                                             CopyCase { HostOutput::Source::ramp, true, 12.0f }));

TEST_F (HostOutput, DisabledRowLeavesTheChannelUntouched)
{
    build (Source::ramp);
    engine.enableOutput (0, false);
    fill (7.0f);
    render (40);
    EXPECT_EQ (out[0][39], 7.0f);
}

TEST_F (HostOutput, RowBoundToAMissingModuleIsDroppedNotRead)
{
    engine.setNumOutputs (2);
    engine.bindOutput (0, 200, 0);
    engine.enableOutput (0, true);
    engine.setNumInputs (1);
    engine.bindInput (0, 201, 0);
    engine.enableInput (0, true);
    engine.enableProcessing();
    fill (3.0f);
    const std::vector<float> input (40, 1.0f);
    const float* inputs[] = { input.data() };
    // No module has the id 200 or 201, so the output row, the input row and this message all lead
    // nowhere. Replacing must clear the channel to 0, while adding must keep the 3.
    render (40, { makeValueMessage (1.0f).toOutputModule (200) }, false, inputs);
    EXPECT_EQ (out[0][0], 0.0f);
    fill (3.0f);
    render (40, {}, true, inputs);
    EXPECT_EQ (out[0][0], 3.0f);
}

TEST_F (HostOutput, DisabledInputRowFeedsZeros)
{
    engine.addModule (hostInputType, globalChain, 1);
    engine.addModule (passType, outChain, 2);
    engine.connect (globalChain, 1, 0, outChain, 2, 0);
    engine.setNumInputs (1);
    engine.bindInput (0, 1, 0);
    bindOutput (0, 2);
    engine.enableProcessing();
    const std::vector<float> input (40, 0.5f);
    const float* inputs[] = { input.data() };
    render (40, {}, false, inputs);
    EXPECT_EQ (out[0][5], 0.0f);
    // The row was bound from the start, so enabling it is the only change between the two renders.
    engine.enableInput (0, true);
    render (40, {}, false, inputs);
    EXPECT_EQ (out[0][5], 0.5f);
}

// Rows remember the ports they found: a module added or removed after the
// first block must still be found, or dropped, by the next one.
TEST_F (HostOutput, RowsFollowModulesAddedAndRemovedBetweenBlocks)
{
    engine.setNumInputs (1);
    engine.bindInput (0, 1, 0);
    engine.enableInput (0, true);
    bindOutput (0, 2);
    engine.enableProcessing();
    const std::vector<float> input (40, 0.5f);
    const float* inputs[] = { input.data() };
    fill (3.0f);
    render (40, {}, false, inputs);
    EXPECT_EQ (out[0][5], 0.0f) << "no module behind either row yet";

    engine.addModule (hostInputType, globalChain, 1);
    engine.addModule (passType, outChain, 2);
    engine.connect (globalChain, 1, 0, outChain, 2, 0);
    // Binding again activates the new modules; the input row is not bound again.
    bindOutput (0, 2);
    // No fill is needed here: the render before left zeros, so 0.5 can only come from the new
    // modules.
    render (40, {}, false, inputs);
    EXPECT_EQ (out[0][5], 0.5f);

    ASSERT_TRUE (engine.getImpl()->removeModule (outChain, 2));
    // With the preset at 3, the zero below rules out both a stale read, which would give 0.5, and
    // a channel left unwritten.
    fill (3.0f);
    render (40, {}, false, inputs);
    EXPECT_EQ (out[0][5], 0.0f) << "the removed module's port is not read";
}
