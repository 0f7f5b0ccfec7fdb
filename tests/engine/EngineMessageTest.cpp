/*
 * Checks how engine messages are built, addressed, sorted and queued. A maker fills in the kind
 * and payload, an addressing helper then says which chain and module the message is for, and a
 * sample offset places it in time. The sort must keep messages of equal offset in the order they
 * were posted. The pending list relies on that same order, and also has a fixed capacity with its
 * own rule for what gives way when it is full.
 */
#include "engine/EngineMessage.h"
#include "engine/MessageSort.h"
#include "engine/PendingMessageList.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST (EngineMessage, ConstructionSetsEveryWord)
{
    // Only the kind is given. The chain starts as -999, which is no address yet, while the chain
    // range starts wide open, from 0 up to 9999.
    const EngineMessage m (EngineMessage::Gate);
    EXPECT_EQ (m.sampleOffset, 0);
    EXPECT_EQ (m.moduleId, 0);
    EXPECT_EQ (m.chain, -999);
    EXPECT_EQ (m.kind, EngineMessage::Gate);
    EXPECT_EQ (m.voiceKey, 0);
    EXPECT_EQ (m.firstChain, 0);
    EXPECT_EQ (m.endChain, 9999);
    EXPECT_EQ (m.floatValue, 0.0f);
    EXPECT_EQ (m.intValue, 0);
    EXPECT_EQ (m.sourceChain, 0);
    EXPECT_EQ (m.destinationInput, 0);

    // Starts from a message that already has a payload and an address, so the checks show that
    // both are wiped and not just the kind replaced.
    EngineMessage rebuild = makeValueMessage (2.0f).toGlobalModule (4);
    rebuild.initRebuildChains();
    EXPECT_EQ (rebuild.kind, EngineMessage::RebuildChains);
    EXPECT_EQ (rebuild.chain, -999);
    EXPECT_EQ (rebuild.floatValue, 0.0f);
}

TEST (EngineMessage, MakersSetKindAndPayloadOnly)
{
    struct Case
    {
        EngineMessage message;
        EngineMessage::Kind kind;
        float floatValue;
        int intValue;
    };
    // Each maker fills one payload field and leaves the other at zero: switches, modes and counts
    // go into the integer, with true stored as 1, while times, levels and values go into the
    // float.
    const Case cases[] {
        { makeChainActiveMessage (true), EngineMessage::ChainActive, 0.0f, 1 },
        { makeMaxVoicesPerStartMessage (3), EngineMessage::MaxVoicesPerStart, 0.0f, 3 },
        { makeVoiceManagedMessage (false), EngineMessage::VoiceManaged, 0.0f, 0 },
        { makeGateMessage (true), EngineMessage::Gate, 0.0f, 1 },
        { makeAttackMessage (5.0f), EngineMessage::Attack, 5.0f, 0 },
        { makeDecayMessage (6.0f), EngineMessage::Decay, 6.0f, 0 },
        { makeSustainMessage (0.5f), EngineMessage::Sustain, 0.5f, 0 },
        { makeReleaseMessage (7.0f), EngineMessage::Release, 7.0f, 0 },
        { makeValueMessage (-1.5f), EngineMessage::Value, -1.5f, 0 },
        { makeRiseTimeMessage (8.0f), EngineMessage::RiseTime, 8.0f, 0 },
        { makeFallTimeMessage (9.0f), EngineMessage::FallTime, 9.0f, 0 },
        { makeFilterModeMessage (2), EngineMessage::FilterMode, 0.0f, 2 },
        { makeTempoNumeratorMessage (3), EngineMessage::TempoNumerator, 0.0f, 3 },
        { makeTempoDenominatorMessage (16), EngineMessage::TempoDenominator, 0.0f, 16 },
        { makeMaxVoicesMessage (4), EngineMessage::MaxVoices, 0.0f, 4 },
        { makeMaximumMessage (1.0f), EngineMessage::Maximum, 1.0f, 0 },
        { makeMinimumMessage (-1.0f), EngineMessage::Minimum, -1.0f, 0 },
        { makeCompareModeMessage (5), EngineMessage::CompareMode, 0.0f, 5 },
        { makeSmoothingTimeMessage (0.1f), EngineMessage::SmoothingTime, 0.1f, 0 },
        { makeInertiaModeMessage (1), EngineMessage::InertiaMode, 0.0f, 1 },
        { makeTempoSyncModeMessage (1), EngineMessage::TempoSyncMode, 0.0f, 1 },
        { makeInertiaRestartMessage (true), EngineMessage::InertiaRestart, 0.0f, 1 },
        { makeSilenceDetectMessage (true), EngineMessage::SilenceDetect, 0.0f, 1 },
        { makeNoiseAudioRateMessage (true), EngineMessage::NoiseAudioRate, 0.0f, 1 },
        { makeShapeMessage (3), EngineMessage::Shape, 0.0f, 3 },
        { makeEnvelopeHardRestartMessage (true), EngineMessage::EnvelopeHardRestart, 0.0f, 1 },
        { makeEnvelopeLegatoMessage (true), EngineMessage::EnvelopeLegato, 0.0f, 1 },
        { makeDumpModeMessage (2), EngineMessage::DumpMode, 0.0f, 2 },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ (c.message.kind, c.kind);
        EXPECT_EQ (c.message.getFloatValue(), c.floatValue) << c.kind;
        EXPECT_EQ (c.message.getIntValue(), c.intValue) << c.kind;
        // A maker must not pick a destination; the message stays unaddressed until a helper is
        // applied.
        EXPECT_EQ (c.message.chain, EngineMessage::unaddressed) << c.kind;
        EXPECT_EQ (c.message.endChain, 9999) << c.kind;
    }

    // A connect message carries four numbers, all different here so that swapped fields would
    // show.
    const EngineMessage connect = makeConnectMessage (-2, 5, 1, 3);
    EXPECT_EQ (connect.kind, EngineMessage::Connect);
    EXPECT_EQ (connect.getSourceChain(), -2);
    EXPECT_EQ (connect.getSourceModule(), 5);
    EXPECT_EQ (connect.getSourceOutput(), 1);
    EXPECT_EQ (connect.getDestinationInput(), 3);

    // The arguments are the integer payload, the voice key, and the first and end chain of the
    // range the start is confined to.
    const EngineMessage start = makeVoiceStartMessage (60, 12, 1, 3);
    EXPECT_EQ (start.getIntValue(), 60);
    EXPECT_EQ (start.voiceKey, 12);
    EXPECT_EQ (start.firstChain, 1);
    EXPECT_EQ (start.endChain, 3);
}

TEST (EngineMessage, AddressingHelpersChain)
{
    // The chain field holds a marker instead of a chain number, which tells that the voice key and
    // chain range select the target. The helpers return the message, so calls can be strung
    // together.
    const EngineMessage m = makeValueMessage (1.0f).toVoiceKeyRangeModule (7, 1, 2, 30).setSampleOffset (44);
    EXPECT_EQ (m.chain, EngineMessage::byVoiceKey);
    EXPECT_EQ (m.voiceKey, 7);
    EXPECT_EQ (m.firstChain, 1);
    EXPECT_EQ (m.endChain, 2);
    EXPECT_EQ (m.moduleId, 30);
    EXPECT_EQ (m.sampleOffset, 44);

    // A single voice chain is addressed as a range of one: chain 3 becomes first 3, end 4, the end
    // being exclusive. The chain field itself is 0, not 3.
    const EngineMessage voice = makeGateMessage (true).toVoiceChainModule (3, 8);
    EXPECT_EQ (voice.chain, 0);
    EXPECT_EQ (voice.firstChain, 3);
    EXPECT_EQ (voice.endChain, 4);
    // This message kept offset 0 and so sorts before the one at 44.
    EXPECT_TRUE (compareSampleOffset (voice, m));
    EXPECT_FALSE (sameSampleOffset (voice, m));
}

TEST (MessageSort, IsStableForAnyInput)
{
    // The fixed seed gives the same messages on every run, so a failure can be repeated.
    std::mt19937 random (7);
    for (const int count : { 0, 1, 15, 16, 17, 100, 1000, 8192 })
    {
        std::vector<EngineMessage> messages;
        // Offsets fall between -10 and 39. With only 50 possible values, the counts from 100 up
        // must contain ties, and the integer payload records the posting order that tells tied
        // messages apart.
        for (int i = 0; i < count; ++i)
            messages.push_back (
                makeValueMessage (0.0f).setSampleOffset (static_cast<int> (random() % 50) - 10).setIntValue (i));
        std::vector<EngineMessage> expected = messages;
        std::stable_sort (expected.begin(), expected.end(), compareSampleOffset);
        // The sort gets working space as large as the input.
        std::vector<EngineMessage> scratch (messages.size(), EngineMessage (EngineMessage::Value));
        stableSortBySampleOffset (messages.data(), count, scratch.data());
        for (int i = 0; i < count; ++i)
        {
            ASSERT_EQ (messages[static_cast<std::size_t> (i)].sampleOffset,
                       expected[static_cast<std::size_t> (i)].sampleOffset);
            ASSERT_EQ (messages[static_cast<std::size_t> (i)].intValue, expected[static_cast<std::size_t> (i)].intValue)
                << "count " << count << ", position " << i;
        }
    }
}

TEST (PendingMessages, FullListReplacesTheOldestSameValueOrDropsTheNewest)
{
    PendingMessageList list;
    std::vector<EngineMessage> fill;
    // Message i has value i and offset i, and goes to module i % 4, so module 1 holds values 1, 5,
    // 9 and so on. This fills the list exactly, and nothing is dropped.
    for (int i = 0; i < PendingMessageList::capacity; ++i)
        fill.push_back (makeValueMessage (static_cast<float> (i)).toGlobalModule (i % 4).setSampleOffset (i));
    EXPECT_EQ (list.append (fill.data(), static_cast<int> (fill.size())), 0);

    // Only the first finds something to replace: a queued value for module 1, the oldest being
    // value 1. Module 9 has no queued value, and module 1 has no queued gate, so these two are
    // dropped and counted in the result.
    const EngineMessage newer[] { makeValueMessage (-1.0f).toGlobalModule (1).setSampleOffset (3),
                                  makeValueMessage (-2.0f).toGlobalModule (9),
                                  makeGateMessage (true).toGlobalModule (1) };
    EXPECT_EQ (list.append (newer, 3), 2);
    EXPECT_EQ (list.size(), PendingMessageList::capacity);
    EXPECT_EQ (list[0].floatValue, 0.0f);
    // The replaced entry is taken out and the later ones move up; the new message goes to the end
    // instead of into the gap.
    EXPECT_EQ (list[1].floatValue, 2.0f) << "the oldest value for module 1 gave way";
    EXPECT_EQ (list[PendingMessageList::capacity - 1].floatValue, -1.0f);

    // The new message has offset 3, like value 3, but was posted later. The order becomes 0, 2, 3,
    // -1, 4.
    list.sort();
    EXPECT_EQ (list[2].floatValue, 3.0f);
    EXPECT_EQ (list[3].floatValue, -1.0f) << "equal offsets keep posting order";
    // Moving on by four frames removes the four messages with offsets below 4 and lowers the other
    // offsets by 4, so value 4 is now due at offset 0.
    list.advance (4);
    EXPECT_EQ (list.size(), PendingMessageList::capacity - 4);
    EXPECT_EQ (list[0].sampleOffset, 0);
    EXPECT_EQ (list[0].floatValue, 4.0f);
}

TEST (EngineMessage, ADefaultMessageIsNeverApplied)
{
    const EngineMessage m;
    EXPECT_EQ (static_cast<int> (m.kind), 0);
    EXPECT_EQ (m.chain, EngineMessage::unaddressed);
}
