/*
 * Checks a transport that moves on with the audio it renders, by calling the device callbacks by
 * hand. The fixture joins player and processor both ways: the player runs the processor for a
 * block, and the processor has the player as its play head and records the position it sees. A
 * test thus has two views, takeBlocks() for what the blocks saw and transport() for what the
 * player holds now. Setters post to a queue that the next block empties, so a test renders before
 * it looks for their effect.
 */
#include "FakeDevice.h"
#include "RecordingProcessor.h"
#include "tests/framework/core/TemporaryHome.h"
#include "standalone/Player.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
class PlayerTest : public ::testing::Test
{
protected:
    PlayerTest()
    {
        player.setProcessor (&processor);
        processor.setPlayHead (&player);
    }

    ~PlayerTest() override
    {
        // Stopped and taken apart while both objects still exist, so that neither is destroyed
        // while the other points at it.
        player.audioDeviceStopped();
        player.setProcessor (nullptr);
        processor.setPlayHead (nullptr);
    }

    void start (juce::AudioIODevice& device) { player.audioDeviceAboutToStart (&device); }

    // One device block of n samples.
    void render (int numSamples)
    {
        juce::AudioBuffer<float> in (2, numSamples), out (2, numSamples);
        in.clear();
        player.audioDeviceIOCallbackWithContext (in.getArrayOfReadPointers(), 2, out.getArrayOfWritePointers(), 2,
                                                 numSamples, {});
    }

    // This is a reference to the player's own record, so what is read through it changes with the
    // next block.
    const juce::AudioPlayHead::CurrentPositionInfo& transport() const { return player.getPositionRecord(); }

    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    RecordingProcessor processor;
    Player player;
    FakeDevice device { 44100.0, 44100 };
};

// Seconds to quarter notes at 120 bpm: one quarter note every 22,050
// samples at 44.1 kHz.
constexpr int quarterNote = 22050;
}

TEST_F (PlayerTest, StartsAtTheTopOfA120BpmBarPlayingWithTheLoopOff)
{
    const auto& position = transport();
    EXPECT_EQ (position.bpm, 120.0);
    EXPECT_EQ (position.timeSigNumerator, 4);
    EXPECT_EQ (position.timeSigDenominator, 4);
    EXPECT_EQ (position.ppqPosition, 0.0);
    EXPECT_EQ (position.timeInSamples, 0);
    EXPECT_TRUE (position.isPlaying);
    EXPECT_FALSE (position.isRecording);
    EXPECT_FALSE (position.isLooping);
    EXPECT_EQ (position.ppqLoopStart, 0.0);
    EXPECT_EQ (position.ppqLoopEnd, 16.0);
    EXPECT_EQ (position.frameRate.getType(), juce::AudioPlayHead::fps24);
    EXPECT_EQ (player.getTempo(), 120.0);
}

TEST_F (PlayerTest, OneSecondAt120BpmIsTwoQuarterNotes)
{
    start (device);
    render (quarterNote);
    // 22,050 samples at 44.1 kHz are 0.5 s, which is one quarter note at 120 bpm.
    EXPECT_EQ (transport().ppqPosition, 1.0);
    render (quarterNote);

    EXPECT_EQ (transport().ppqPosition, 2.0);
    EXPECT_EQ (transport().timeInSamples, 44100);
    EXPECT_EQ (transport().timeInSeconds, 1.0);

    // Each block saw the position of its first sample.
    const auto blocks = processor.takeBlocks();
    ASSERT_EQ (blocks.size(), 2u);
    EXPECT_EQ (blocks[0].ppqPosition, 0.0);
    EXPECT_EQ (blocks[1].ppqPosition, 1.0);
}

TEST_F (PlayerTest, ThePositionDoesNotDependOnHowTheSecondIsCutIntoBlocks)
{
    // Each row adds up to 44,100 samples, as 441 + 20,000 + 7 + 23,652 does, so each has to end at
    // two quarter notes.
    const std::vector<std::vector<int>> splits {
        { 44100 }, { 1, 44099 }, { 441, 20000, 7, 23652 }, { 512, 512, 43076 }
    };
    for (const auto& split : splits)
    {
        // A new player for each row starts at position 0, with the fixture's processor lent to it.
        Player fresh;
        fresh.setProcessor (&processor);
        processor.setPlayHead (&fresh);
        fresh.audioDeviceAboutToStart (&device);
        for (const auto numSamples : split)
        {
            juce::AudioBuffer<float> in (2, numSamples), out (2, numSamples);
            in.clear();
            fresh.audioDeviceIOCallbackWithContext (in.getArrayOfReadPointers(), 2, out.getArrayOfWritePointers(), 2,
                                                    numSamples, {});
        }
        // Adding up uneven blocks rounds a little differently for each split, so the position is
        // compared within a tiny margin and the whole sample count within one.
        EXPECT_NEAR (fresh.getPositionRecord().ppqPosition, 2.0, 1.0e-12);
        EXPECT_NEAR (static_cast<double> (fresh.getPositionRecord().timeInSamples), 44100.0, 1.0);
        fresh.audioDeviceStopped();
        // The player ends with this round, so it lets go of the shared processor first.
        fresh.setProcessor (nullptr);
    }
    // The processor still points at the last of the players above, which is gone, so the fixture's
    // own is put back.
    processor.setPlayHead (&player);
}

TEST_F (PlayerTest, ALoopWrapsOnlyABlockThatEndsInTheQuarterNoteAfterItsEnd)
{
    struct LoopCase
    {
        bool looping;
        double from;
        double expected;
    };
    // Each block is half a quarter note long.
    const LoopCase cases[] = {
        { true, 15.8, 0.3 }, { true, 16.7, 17.2 }, { true, 15.0, 15.5 }, { true, 15.5, 0.0 }, { false, 15.8, 16.3 },
    };

    start (device);
    // From 15.8 the block ends at 16.3, which is 0.3 past the loop's end, and wraps to 0.3. From
    // 16.7 it ends at 17.2, more than a quarter note past, and stays. From 15.5 it ends at exactly
    // 16.0, which already wraps to 0.0. With the loop off, 16.3 stands.
    for (const auto& row : cases)
    {
        // These three are posted commands; the block rendered below applies them before it
        // advances, so each row starts from its own position.
        player.setLooping (row.looping);
        player.setLoopRange (0.0, 16.0);
        player.setPpqPosition (row.from);
        render (quarterNote / 2);
        EXPECT_NEAR (transport().ppqPosition, row.expected, 1.0e-9) << "from " << row.from;
    }
}

TEST_F (PlayerTest, ALoopWithoutLengthNeverMovesThePosition)
{
    start (device);
    player.setLooping (true);
    // The end lies before the start. The block runs from 8.2 to 8.7, within the quarter note after
    // the end at 8.0, where a loop with a length would wrap.
    player.setLoopRange (16.0, 8.0);
    player.setPpqPosition (8.2);
    render (quarterNote / 2);
    EXPECT_NEAR (transport().ppqPosition, 8.7, 1.0e-9);
}

TEST_F (PlayerTest, APostedTempoTakesEffectAtTheNextBlock)
{
    start (device);
    render (quarterNote);
    EXPECT_TRUE (player.setTempo (60.0));
    // The command is still waiting in the queue, so the record shows the old tempo.
    EXPECT_EQ (transport().bpm, 120.0);

    render (quarterNote);
    const auto blocks = processor.takeBlocks();
    ASSERT_EQ (blocks.size(), 2u);
    EXPECT_EQ (blocks[1].bpm, 60.0);
    // One quarter note from the first block, then 0.5 s at 60 bpm, which is half a quarter note
    // more.
    EXPECT_EQ (transport().ppqPosition, 1.5);
    EXPECT_EQ (player.getTempo(), 60.0);
}

TEST_F (PlayerTest, OfThirtyTwoCommandsPostedBetweenTwoBlocksThirtyOneApply)
{
    start (device);
    // The queue holds one command less than its size, so the last post is refused and returns
    // false.
    for (int i = 0; i < Player::commandQueueSize; ++i)
        EXPECT_EQ (player.setTempo (100.0 + i), i < Player::commandQueueSize - 1) << "command " << i;

    render (64);
    // The commands accepted carry 100 to 130 bpm and the last of them wins; 131 was the one
    // refused.
    EXPECT_EQ (processor.takeBlocks().back().bpm, 130.0);

    // The queue is empty again.
    EXPECT_TRUE (player.setTempo (90.0));
    render (64);
    EXPECT_EQ (transport().bpm, 90.0);
}

TEST_F (PlayerTest, CommandsApplyInTheOrderPosted)
{
    start (device);
    // Playing and position are each set twice with different values, so a wrong order would show
    // as a stopped transport or a start from 3.0.
    player.setPlaying (false);
    player.setTimeSignature (7, 8);
    player.setPpqPosition (3.0);
    player.setPlaying (true);
    player.setPpqPosition (5.0);
    player.setLooping (true);
    player.setLoopRange (4.0, 12.0);
    render (quarterNote);

    const auto& position = transport();
    EXPECT_EQ (position.timeSigNumerator, 7);
    EXPECT_EQ (position.timeSigDenominator, 8);
    EXPECT_TRUE (position.isPlaying);
    // The block starts at the last position posted, 5.0, and adds one quarter note; 6.0 is inside
    // the loop from 4.0 to 12.0, so nothing wraps.
    EXPECT_EQ (position.ppqPosition, 6.0);
    EXPECT_TRUE (position.isLooping);
    EXPECT_EQ (position.ppqLoopStart, 4.0);
    EXPECT_EQ (position.ppqLoopEnd, 12.0);
    EXPECT_EQ (processor.takeBlocks().front().ppqPosition, 5.0);
}

TEST_F (PlayerTest, AStoppedTransportStaysWhereItIs)
{
    start (device);
    player.setPlaying (false);
    render (quarterNote);
    render (quarterNote);
    EXPECT_EQ (transport().ppqPosition, 0.0);
    EXPECT_FALSE (processor.takeBlocks().back().playing);
}

TEST_F (PlayerTest, RefusesValuesThatAreNoTempoPositionOrMetre)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto endless = std::numeric_limits<double>::infinity();
    // The refusal comes from the setter itself, before a device has started or a block has run.
    EXPECT_FALSE (player.setTempo (0.0));
    EXPECT_FALSE (player.setTempo (-30.0));
    EXPECT_FALSE (player.setTempo (nan));
    EXPECT_FALSE (player.setTempo (endless));
    EXPECT_FALSE (player.setPpqPosition (nan));
    EXPECT_FALSE (player.setTimeSignature (0, 4));
    EXPECT_FALSE (player.setTimeSignature (3, -4));
    EXPECT_FALSE (player.setLoopRange (0.0, endless));

    // A block is rendered to show that no refused value reached the queue: the position moves on
    // by one quarter note at the starting tempo.
    start (device);
    render (quarterNote);
    EXPECT_EQ (transport().bpm, 120.0);
    EXPECT_EQ (transport().ppqPosition, 1.0);
    EXPECT_EQ (transport().timeSigNumerator, 4);
    EXPECT_EQ (transport().ppqLoopEnd, 16.0);
}

TEST_F (PlayerTest, ATempoChangeInsideTheBlockAdvancesEachPartAtItsOwnTempo)
{
    class TempoChanger : public RecordingProcessor
    {
    public:
        explicit TempoChanger (Player& p)
            : player (p)
        {
        }
        void blockStarting (juce::AudioBuffer<float>&, juce::MidiBuffer&) override
        {
            // Called while the player is inside its block, with the sample offset in that block at
            // which the new tempo begins.
            player.changeTempoAt (60.0, quarterNote);
        }
        Player& player;
    };

    TempoChanger changer (player);
    player.setProcessor (&changer);
    changer.setPlayHead (&player);
    start (device);

    // Half the block at 120 bpm (one quarter note), half at 60 (a half).
    render (2 * quarterNote);
    EXPECT_EQ (transport().ppqPosition, 1.5);
    EXPECT_EQ (transport().bpm, 60.0);

    // The changer is local to this test and the player outlives it, so the player is handed back
    // the fixture's processor first.
    player.audioDeviceStopped();
    player.setProcessor (&processor);

    // Outside a block the change only sets the tempo.
    player.changeTempoAt (90.0, quarterNote);
    EXPECT_EQ (transport().bpm, 90.0);
    EXPECT_EQ (transport().ppqPosition, 1.5);
}

TEST_F (PlayerTest, TimesStayAtZeroWithoutATempo)
{
    // Takes effect at once, without a block: four quarter notes at 120 bpm are 2 s, or 88,200
    // samples at 44.1 kHz.
    player.setPpqPositionNow (4.0);
    EXPECT_EQ (transport().timeInSamples, 88200);
    // A tempo of zero, which setTempo refuses, gives no length to a quarter note, so the times are
    // expected to be 0 instead of a division's result.
    player.setTempoNow (0.0);
    player.recomputeTimes();
    EXPECT_EQ (transport().timeInSamples, 0);
    EXPECT_EQ (transport().timeInSeconds, 0.0);
}

TEST_F (PlayerTest, FollowsTheDeviceTransportAtEveryBlockWhateverWasPosted)
{
    FakeTransportDevice jack { 44100.0, 44100 };
    jack.bpm = 90.0;
    jack.ppqPosition = 9.25;
    jack.playing = true;
    start (jack);

    render (quarterNote);
    // Both are posted after the first block, so the second block is the one that takes them.
    player.setTempo (200.0);
    player.setPpqPosition (100.0);
    render (quarterNote);
    jack.ppqPosition = 20.0;
    jack.playing = false;
    render (quarterNote);

    const auto blocks = processor.takeBlocks();
    ASSERT_EQ (blocks.size(), 3u);
    EXPECT_EQ (blocks[0].bpm, 90.0);
    EXPECT_EQ (blocks[0].ppqPosition, 9.25);
    EXPECT_TRUE (blocks[0].playing);
    // Commands come after the device's transport, for one block.
    EXPECT_EQ (blocks[1].bpm, 200.0);
    EXPECT_EQ (blocks[1].ppqPosition, 100.0);
    // The posted 200 bpm is gone again, as the third block took the device's transport anew and
    // found no commands.
    EXPECT_EQ (blocks[2].bpm, 90.0);
    EXPECT_EQ (blocks[2].ppqPosition, 20.0);
    EXPECT_FALSE (blocks[2].playing);
}

TEST_F (PlayerTest, KeepsItsOwnTransportWhileTheDeviceHasNone)
{
    FakeTransportDevice jack { 44100.0, 44100 };
    // The device has values that differ from the player's, so using them by mistake would show.
    jack.available = false;
    jack.bpm = 90.0;
    jack.ppqPosition = 9.25;
    start (jack);

    render (quarterNote);
    render (quarterNote);
    // Two blocks of one quarter note each at the player's own 120 bpm.
    EXPECT_EQ (transport().bpm, 120.0);
    EXPECT_EQ (transport().ppqPosition, 2.0);

    // Once the server has a master again, its transport wins.
    jack.available = true;
    render (quarterNote);
    EXPECT_EQ (processor.takeBlocks().back().ppqPosition, 9.25);
}

TEST_F (PlayerTest, TakesTheSampleRateOfTheDevice)
{
    FakeDevice fast { 96000.0, 480 };
    start (fast);
    render (48000);
    // 48,000 samples at 96 kHz are 0.5 s, one quarter note; counted at 44.1 kHz they would give
    // about 2.18.
    EXPECT_EQ (transport().ppqPosition, 1.0);
    EXPECT_EQ (transport().timeInSamples, 48000);
}
