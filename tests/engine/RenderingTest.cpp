/*
 * Drives the engine through render calls and checks how a block is cut into slices, at which frame
 * a message takes effect, and which modules run. Most tests start from addRecorder(), whose
 * recorder counts rendered frames and stamps arriving messages with that count, while a listener
 * collects the slices. FeedbackLoop builds a different graph in SetUp() and compares its output
 * with the computed impulse response. The engine keeps its state between render calls, so later
 * expectations in a test depend on the blocks before them.
 */
#include "EngineFixture.h"

#include "engine/ugens/filters/UGDLFilter.h"

#include <cmath>
#include <numeric>

class Rendering : public EngineFixture
{
protected:
    // A recorder bound to output 0, so it is processed and sees messages.
    Recorder& addRecorder()
    {
        engine.addModule (recorderType, outChain, 2);
        bindOutput (0, 2);
        engine.setSliceListener (&slices);
        engine.enableProcessing();
        return module<Recorder> (outChain, 2);
    }

    static EngineMessage valueAt (int offset, float value)
    {
        return makeValueMessage (value).toOutputModule (2).setSampleOffset (offset);
    }

    SliceRecorder slices;
};

TEST_F (Rendering, BlockWithoutMessagesIsCutInto256FrameSlices)
{
    addRecorder();
    render (1000);
    // The pairs are start frame and length. Three full slices reach frame 768, which leaves 1000 -
    // 768 = 232.
    const std::vector<std::pair<int, int>> expected { { 0, 256 }, { 256, 256 }, { 512, 256 }, { 768, 232 } };
    EXPECT_EQ (slices.slices, expected);
}

TEST_F (Rendering, MessagesCutSlicesAtTheirOffsets)
{
    Recorder& recorder = addRecorder();
    render (512, { valueAt (0, 1.0f), valueAt (100, 2.0f) });
    // The message at 0 makes no empty slice. The one at 100 ends the first slice, and the
    // 256-frame limit counts from there: 100 + 256 = 356, leaving 512 - 356 = 156.
    const std::vector<std::pair<int, int>> expected { { 0, 100 }, { 100, 256 }, { 356, 156 } };
    EXPECT_EQ (slices.slices, expected);
    ASSERT_EQ (recorder.entries.size(), 2u);
    EXPECT_EQ (recorder.entries[0].frame, 0);
    EXPECT_EQ (recorder.entries[1].frame, 100);
}

TEST_F (Rendering, LateOffsetCarriesOverIntoTheNextBlock)
{
    Recorder& recorder = addRecorder();
    render (512, { valueAt (600, 1.0f) });
    EXPECT_TRUE (recorder.entries.empty());
    EXPECT_EQ (engine.getImpl()->getPendingMessageCount(), 1);
    // 600 - 512 leaves an offset of 88, inside this block. The recorder counts across blocks, so
    // it notes 512 + 88 = 600.
    render (100);
    ASSERT_EQ (recorder.entries.size(), 1u);
    EXPECT_EQ (recorder.entries[0].frame, 600);
    EXPECT_EQ (engine.getImpl()->getPendingMessageCount(), 0);
}

TEST_F (Rendering, EqualOffsetsApplyInPostingOrderAcrossBlocks)
{
    Recorder& recorder = addRecorder();
    render (64, { valueAt (70, 1.0f), valueAt (70, 2.0f) });
    // The first two messages still wait with 70 - 64 = 6 frames to go, so they tie with 3 and 4
    // here and win by being posted earlier. The 0.5 overtakes them because its offset is smaller.
    render (64, { valueAt (6, 3.0f), valueAt (3, 0.5f), valueAt (6, 4.0f) });
    std::vector<float> values;
    for (const auto& entry : recorder.entries)
        values.push_back (entry.value);
    EXPECT_EQ (values, (std::vector<float> { 0.5f, 1.0f, 2.0f, 3.0f, 4.0f }));
    // 64 frames of the first block plus offset 3; the ties below come at 64 + 6.
    EXPECT_EQ (recorder.entries[0].frame, 67);
    EXPECT_EQ (recorder.entries[4].frame, 70);
}

TEST_F (Rendering, NegativeOffsetsApplyAtOnceAndAnEmptyBlockKeepsTheRest)
{
    Recorder& recorder = addRecorder();
    render (0, { valueAt (-5, 1.0f), valueAt (10, 2.0f) });
    // No time passes in an empty block, so the offset of 10 does not shrink, and the message
    // arrives at frame 10 of the next block.
    EXPECT_EQ (engine.getImpl()->getPendingMessageCount(), 1);
    // A block of no frames still gets its begin and end calls.
    EXPECT_EQ (recorder.blocksBegun, 1);
    EXPECT_EQ (recorder.blocksEnded, 1);
    render (20, { valueAt (-3, 3.0f) });
    ASSERT_EQ (recorder.entries.size(), 2u);
    EXPECT_EQ (recorder.entries[0].value, 3.0f);
    EXPECT_EQ (recorder.entries[1].frame, 10);
}

// Modules whose block end does nothing drop out of the ends; the others,
// added before or after that, keep getting one per block.
TEST_F (Rendering, EveryBlockEndsForTheModulesThatEndBlocks)
{
    Recorder& first = addRecorder();
    engine.addModule (UGDLFilter::typeId, globalChain, 3);
    render (64);
    render (64);
    engine.addModule (recorderType, globalChain, 4);
    render (64);
    EXPECT_EQ (first.blocksBegun, 3);
    EXPECT_EQ (first.blocksEnded, 3);
    // Added after two blocks, this recorder sees the end of the third alone.
    EXPECT_EQ (module<Recorder> (globalChain, 4).blocksEnded, 1);
}

TEST_F (Rendering, MessagesWaitWhileProcessingIsDisabled)
{
    Recorder& recorder = addRecorder();
    engine.disableProcessing();
    render (512, { valueAt (10, 1.0f) });
    // Offsets do not run down while processing is disabled. This 5 therefore still sorts ahead of
    // the 10 from the earlier call, and both keep their distance from the first block rendered
    // after enabling.
    render (512, { valueAt (5, 2.0f) });
    EXPECT_TRUE (recorder.entries.empty());
    EXPECT_EQ (recorder.blocksBegun, 0);
    engine.enableProcessing();
    render (512);
    ASSERT_EQ (recorder.entries.size(), 2u);
    EXPECT_EQ (recorder.entries[0].value, 2.0f);
    EXPECT_EQ (recorder.entries[0].frame, 5);
    EXPECT_EQ (recorder.entries[1].frame, 10);
}

TEST_F (Rendering, PendingMessagesStayWithinTheirRoomWhileDisabled)
{
    Recorder& recorder = addRecorder();
    engine.disableProcessing();
    std::vector<EngineMessage> values;
    for (int i = 0; i < 10000; ++i)
        values.push_back (valueAt (0, static_cast<float> (i)));
    render (16, values);
    std::vector<EngineMessage> gates (100, makeGateMessage (true).toOutputModule (2));
    render (16, gates);
    // 10100 messages were posted, and the list stands exactly at its capacity instead of growing.
    EXPECT_EQ (engine.getImpl()->getPendingMessageCount(), PendingMessageList::capacity);

    engine.enableProcessing();
    render (16);
    ASSERT_FALSE (recorder.entries.empty());
    EXPECT_EQ (recorder.entries.back().value, 9999.0f) << "the newest value survives";
    // The gates were posted after the values at the same offset, so any gate let in behind 9999
    // would be the last entry.
    EXPECT_EQ (recorder.entries.back().kind, EngineMessage::Value);
}

// y[n] = x[n] + 0.5 y[n-1]: an adder fed by a gain of 0.5 that reads the adder.
class FeedbackLoop : public Rendering
{
protected:
    // The host input feeds adder input 0. The gain feeds adder input 1 and reads the adder's
    // output, which closes the loop inside outChain.
    void SetUp() override
    {
        engine.addModule (hostInputType, globalChain, 1);
        engine.setNumInputs (1);
        engine.bindInput (0, 1, 0);
        engine.enableInput (0, true);
        engine.addModule (adderType, outChain, 2);
        engine.addModule (gainType, outChain, 3);
        engine.connect (globalChain, 1, 0, outChain, 2, 0);
        engine.connect (outChain, 3, 0, outChain, 2, 1);
        engine.connect (outChain, 2, 0, outChain, 3, 0);
        bindOutput (0, 2);
        engine.enableProcessing();
        // An empty block delivers the gain without advancing the loop. With the default gain of 1
        // the impulse would circulate without decaying.
        render (0, { makeValueMessage (0.5f).toOutputModule (3) });
    }

    // Renders one continuous input through the given block sizes and joins the outputs. impulseAt
    // must be below the sum of the blocks, as it indexes the input directly.
    std::vector<float> renderImpulse (int impulseAt, const std::vector<int>& blocks)
    {
        const int total = std::accumulate (blocks.begin(), blocks.end(), 0);
        std::vector<float> input (static_cast<std::size_t> (total), 0.0f);
        input[static_cast<std::size_t> (impulseAt)] = 1.0f;
        std::vector<float> result;
        int position = 0;
        for (const int n : blocks)
        {
            // Moves the input pointer on by the frames already rendered, so the split changes
            // nothing in the signal the loop receives.
            const float* inputs[] = { input.data() + position };
            render (n, {}, false, inputs);
            result.insert (result.end(), out[0].begin(), out[0].end());
            position += n;
        }
        return result;
    }
};

TEST_F (FeedbackLoop, AnswersAnImpulseWithHalvingSamplesAcrossAnySplit)
{
    // The sizes in each split add up to 1024. One engine renders them in turn, which works because
    // the tail halves below the smallest float long before frame 1024 and leaves the loop at zero.
    const std::vector<std::vector<int>> splits { { 1024 }, { 1, 1, 300, 17, 705 }, { 255, 2, 511, 256 }, { 3, 1021 } };
    for (const auto& blocks : splits)
    {
        const auto result = renderImpulse (250, blocks);
        for (int i = 0; i < 1024; ++i)
        {
            // Frame 250 gives 1, frame 251 gives 0.5 and frame 253 gives 0.125.
            const float expected = i < 250 ? 0.0f : std::ldexp (1.0f, -(i - 250));
            ASSERT_FLOAT_EQ (result[static_cast<std::size_t> (i)], expected) << "frame " << i;
        }
    }
}

TEST_F (FeedbackLoop, OrdersTheLoopAndMarksBothModules)
{
    render (8);
    int positions[4];
    bool feedback[4];
    Chain* chain = engine.getImpl()->getChain (outChain);
    // The host input sits in globalChain, so outChain orders just the adder and the gain. Entries
    // 2 and 3 of the arrays stay unset and must not be read.
    ASSERT_EQ (chain->copyOrder (positions, feedback, 4), 2);
    EXPECT_EQ (positions[0], 0);
    EXPECT_EQ (positions[1], 1);
    EXPECT_TRUE (feedback[0]);
    EXPECT_TRUE (feedback[1]);
    EXPECT_TRUE (chain->hasFeedbackLoop());
}

TEST_F (Rendering, SinksRunWithoutReadersAndPullTheirSourcesIn)
{
    engine.addModule (rampType, globalChain, 3);
    engine.addModule (sinkType, globalChain, 4);
    engine.addModule (rampType, globalChain, 5);
    engine.connect (globalChain, 3, 0, globalChain, 4, 0);
    engine.enableProcessing();
    render (10);
    // The ramp gives 0 to 9 over ten frames, which sums to 45.
    EXPECT_EQ (module<Sink> (globalChain, 4).sum, 45.0);
    EXPECT_TRUE (engine.getModule (globalChain, 3)->isActive());
    EXPECT_FALSE (engine.getModule (globalChain, 5)->isActive()) << "nothing needs it";
    // A ramp advances its frame in process(), so 0 shows that it was not run.
    EXPECT_EQ (module<Ramp> (globalChain, 5).frame, 0.0f);
}
