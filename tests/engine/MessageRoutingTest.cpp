/*
 * Checks which modules an engine message reaches and what it does there, by rendering a short
 * block with the message attached and then inspecting module, chain or output state. Messages
 * given to one render take effect in list order, so a later entry sees what an earlier one
 * changed. Values, connections and active chains persist between renders, and several tests build
 * on what an earlier render left behind. The voice manager decides which voices a start or a voice
 * key refers to, so tests that need particular voices use the scripted one.
 */
#include "EngineFixture.h"

#include "engine/VoiceManager_Unmanaged.h"

namespace
{
// Hands out the voices it is told to and remembers the limits it was given.
class ScriptedVoices : public VoiceManager
{
public:
    explicit ScriptedVoices (int n)
        : VoiceManager (n)
    {
    }

    // Grants the smaller of limit and grant, so out is never filled past the limit the engine
    // passed. With limit 3 and grant 2 it hands out voice 0 with id 40 and voice 1 with id 41.
    // With the default grant of 0 it starts nothing but still records the limit.
    int allocateVoices (int, int, int limit, VoiceSlot* out) noexcept override
    {
        // The index wraps after eight calls, so a ninth call would overwrite the first limit,
        // while numCalls keeps the true count.
        limits[numCalls++ % 8] = limit;
        const int n = std::min (limit, grant);
        for (int i = 0; i < n; ++i)
            out[i] = { i, 40 + i };
        return n;
    }

    // Key 77 yields voices 1 and 0, deliberately not in ascending order, and other keys yield
    // nothing. It writes two entries to out, so the caller must provide room for both.
    int findVoices (int voiceKey, int* out) noexcept override
    {
        if (voiceKey != 77)
            return 0;
        out[0] = 1;
        out[1] = 0;
        return 2;
    }

    int grant = 0;
    int numCalls = 0;
    int limits[8] {};
};
} // namespace

// A Constant with id 2 in the global chain, the output chain and each of the
// voice chains.
class MessageRouting : public EngineFixture
{
protected:
    // The voice manager has to come first because it brings the voice chains into being, and
    // addModule refuses a chain that does not exist. The loop relies on the global chain, the
    // output chain and voice 0 having consecutive indices.
    void build (VoiceManager& voices)
    {
        engine.setVoiceManager (&voices);
        for (int chain = globalChain; chain < voices.getNumVoices(); ++chain)
            engine.addModule (constantType, chain, 2);
        engine.enableProcessing();
    }

    // Gives one value for each chain, in chain order: index 0 is the global chain, index 1 the
    // output chain and index 2 + v voice v. The values are what the modules hold, not rendered
    // audio, so voice chains that are switched off show up too.
    std::vector<float> valuesAfter (const EngineMessage& message)
    {
        render (1, { message });
        std::vector<float> values;
        for (int chain = globalChain; chain < engine.getImpl()->getNumVoiceChains(); ++chain)
            values.push_back (module<Constant> (chain, 2).value);
        return values;
    }
};

TEST_F (MessageRouting, ChainAddressReachesExactlyTheNamedChains)
{
    VoiceManager_Unmanaged voices (3);
    build (voices);
    const EngineMessage value = makeValueMessage (1.0f);
    struct Case
    {
        const char* what;
        EngineMessage message;
        std::vector<float> expected;
    };
    // Three voices make five entries per vector. The range from 1 to 9999 runs past the last voice
    // and reaches just voices 1 and 2, giving { 0, 0, 0, 1, 1 }. An address that matches nothing
    // must leave all five at zero and not fail. The gate case names a module that exists, so there
    // the zeros show that the message kind is ignored.
    const Case cases[] {
        { "unaddressed", value, { 0, 0, 0, 0, 0 } },
        { "global", EngineMessage (value).toGlobalModule (2), { 1, 0, 0, 0, 0 } },
        { "output", EngineMessage (value).toOutputModule (2), { 0, 1, 0, 0, 0 } },
        { "every voice", EngineMessage (value).toVoiceModule (2), { 0, 0, 1, 1, 1 } },
        { "voice chain 1", EngineMessage (value).toVoiceChainModule (1, 2), { 0, 0, 0, 1, 0 } },
        { "voice range 1..", EngineMessage (value).toVoiceRangeModule (1, 9999, 2), { 0, 0, 0, 1, 1 } },
        { "chain 2 alone", EngineMessage (value).toGlobalModule (2).setChain (2), { 0, 0, 0, 0, 1 } },
        { "chain that does not exist", EngineMessage (value).toGlobalModule (2).setChain (9), { 0, 0, 0, 0, 0 } },
        { "module that does not exist", EngineMessage (value).toVoiceModule (3), { 0, 0, 0, 0, 0 } },
        { "module id out of range", EngineMessage (value).toVoiceModule (-40), { 0, 0, 0, 0, 0 } },
        { "voice key without voices", EngineMessage (value).toVoiceKeyModule (77, 2), { 0, 0, 0, 0, 0 } },
        { "kind the module ignores", makeGateMessage (true).toVoiceModule (2), { 0, 0, 0, 0, 0 } },
    };
    for (const Case& c : cases)
    {
        // A Constant keeps its value from one case to the next, so without this a case expecting
        // zeros would see the previous case's ones.
        for (int chain = globalChain; chain < 3; ++chain)
            module<Constant> (chain, 2).value = 0.0f;
        EXPECT_EQ (valuesAfter (c.message), c.expected) << c.what;
    }
}

TEST_F (MessageRouting, VoiceKeyVisitsTheFoundChainsWithinTheRange)
{
    ScriptedVoices voices (3);
    build (voices);
    EXPECT_EQ (valuesAfter (makeValueMessage (1.0f).toVoiceKeyModule (77, 2)), (std::vector<float> { 0, 0, 1, 1, 0 }));
    // Voices 1 and 0 are found again, but the range starts at 1, so voice 0 is skipped and keeps
    // the 1 from the message before. Voice 1 goes to 2.
    EXPECT_EQ (valuesAfter (makeValueMessage (2.0f).toVoiceKeyRangeModule (77, 1, 3, 2)),
               (std::vector<float> { 0, 0, 1, 2, 0 }));
}

TEST_F (MessageRouting, ChainActiveSwitchesChainsAndResetsOnTheWayOff)
{
    VoiceManager_Unmanaged voices (2);
    build (voices);
    Chain* voice0 = engine.getImpl()->getChain (0);
    EXPECT_FALSE (voice0->isActive());
    // The chains hold no module with id 0. A chain active message acts on the chain itself, so the
    // module part of its address need not name anything.
    render (1, { makeChainActiveMessage (true).toVoiceChainModule (0, 0) });
    EXPECT_TRUE (voice0->isActive());
    EXPECT_FALSE (engine.getImpl()->getChain (1)->isActive());
    render (1, { makeChainActiveMessage (false).toVoiceChainModule (0, 0) });
    EXPECT_FALSE (voice0->isActive());
    // One reset covers both switches together, and voice 1, which was never switched, has none.
    EXPECT_EQ (module<Constant> (0, 2).resets, 1);
    EXPECT_EQ (module<Constant> (0, 2).heldResets, 1);
    EXPECT_EQ (module<Constant> (1, 2).resets, 0);
}

TEST_F (MessageRouting, InputFromAnInactiveChainReadsAsUnconnected)
{
    VoiceManager_Unmanaged voices (1);
    build (voices);
    engine.addModule (passType, outChain, 3);
    engine.connect (0, 2, 0, outChain, 3, 0);
    bindOutput (0, 3);
    // The voice chain is still off here. The message stores 0.5 in its Constant all the same,
    // which is why the later render gives 0.5 without sending the value again.
    render (8, { makeValueMessage (0.5f).toVoiceModule (2) });
    EXPECT_EQ (out[0][7], 0.0f);
    EXPECT_TRUE (engine.getModule (outChain, 3)->getInputPorts().isSilent (0));
    render (8, { makeChainActiveMessage (true).toVoiceModule (0) });
    EXPECT_EQ (out[0][7], 0.5f);
}

// A chain that must be ordered while it is off is ordered once it is
// switched on, however many slices came between.
TEST_F (MessageRouting, ChainSwitchedOnLaterIsOrderedFirst)
{
    VoiceManager_Unmanaged voices (1);
    build (voices);
    // Rendering before the patch changes gives the engine a finished order, which the new module
    // and connection then make out of date while the voice chain is off.
    render (8);
    engine.addModule (passType, outChain, 3);
    engine.connect (0, 2, 0, outChain, 3, 0);
    bindOutput (0, 3);
    render (8, { makeValueMessage (0.5f).toVoiceModule (2) });
    render (8);
    EXPECT_EQ (out[0][7], 0.0f);
    render (8, { makeChainActiveMessage (true).toVoiceModule (0) });
    EXPECT_EQ (out[0][7], 0.5f);
}

TEST_F (MessageRouting, ConnectFromTheGlobalChainReachesEveryVoice)
{
    VoiceManager_Unmanaged voices (2);
    build (voices);
    engine.addModule (passType, 0, 5);
    engine.addModule (passType, 1, 5);
    render (1, { makeConnectMessage (globalChain, 2, 0, 0).toVoiceModule (5) });
    for (int chain = 0; chain < 2; ++chain)
    {
        const auto source = engine.getModule (chain, 5)->getInputPorts().getSource (0);
        EXPECT_EQ (source.chain, globalChain);
        EXPECT_EQ (source.module, 2);
    }
    // The source names chain 0 but the message goes to voice 1, so the stored source chain becomes
    // 1. Voice 0 is not addressed and keeps its global source.
    render (1, { makeConnectMessage (0, 2, 0, 0).toVoiceChainModule (1, 5) });
    EXPECT_EQ (engine.getModule (1, 5)->getInputPorts().getSource (0).chain, 1)
        << "a voice source means the same voice";
    EXPECT_EQ (engine.getModule (0, 5)->getInputPorts().getSource (0).chain, globalChain);
}

TEST_F (MessageRouting, VoiceStartTakesAtMostTheClampedVoicesPerStart)
{
    ScriptedVoices voices (8);
    build (voices);
    const auto start = makeVoiceStartMessage (60, 1);
    // The four starts see limits 1, 1, 5 and 3: the default, 0 raised to 1, 9 lowered to 5, and
    // then 5 capped by a maximum of 3 voices. As grant is still 0, no voice starts in between to
    // affect the later limits.
    render (1, { start, makeMaxVoicesPerStartMessage (0), start, makeMaxVoicesPerStartMessage (9), start,
                 makeMaxVoicesMessage (3), start });
    EXPECT_EQ (voices.numCalls, 4);
    EXPECT_EQ (voices.limits[0], 1);
    EXPECT_EQ (voices.limits[1], 1);
    EXPECT_EQ (voices.limits[2], 5);
    EXPECT_EQ (voices.limits[3], 3);

    voices.grant = 2;
    render (1, { start });
    EXPECT_TRUE (engine.getImpl()->getChain (0)->isActive());
    EXPECT_TRUE (engine.getImpl()->getChain (1)->isActive());
    EXPECT_EQ (engine.getImpl()->getChain (1)->getVoiceId(), 41);
    EXPECT_FALSE (engine.getImpl()->getChain (2)->isActive());
}

TEST_F (MessageRouting, ReleaseAllVoicesFreesActiveVoiceChains)
{
    VoiceManager_Unmanaged voices (2);
    build (voices);
    render (1, { makeChainActiveMessage (true).toVoiceModule (0) });
    voices.markReleased (0);
    voices.markReleased (1);
    // Marking the voices released in the manager does not switch their chains off, so both still
    // count as active.
    EXPECT_EQ (engine.getActiveVoiceCount(), 2);
    engine.releaseAllVoices();
    render (1);
    EXPECT_EQ (engine.getActiveVoiceCount(), 0);
    EXPECT_FALSE (engine.getImpl()->getChain (0)->isActive());
}

TEST_F (MessageRouting, ResetAllAndClearOutputs)
{
    VoiceManager_Unmanaged voices (1);
    build (voices);
    // Unlike switching a chain off, this reset reaches a voice chain that is not active and leaves
    // its heldResets at 0.
    engine.resetAllModules();
    render (1, { makeValueMessage (3.0f).toGlobalModule (2) });
    EXPECT_EQ (module<Constant> (globalChain, 2).resets, 1);
    EXPECT_EQ (module<Constant> (0, 2).resets, 1);
    EXPECT_EQ (module<Constant> (0, 2).heldResets, 0);

    float* buffer = engine.getModule (outChain, 2)->getOutputBuffer (0);
    // Sample 100 lies far beyond the one frame rendered next, so a zero there must come from the
    // clear message and not from ordinary output.
    buffer[100] = 5.0f;
    EngineMessage clear (EngineMessage::Value);
    clear.initClearOutputs();
    render (1, { clear.toOutputModule (2) });
    EXPECT_EQ (buffer[100], 0.0f);
}

TEST_F (MessageRouting, ConnectionsNamingMissingModulesAreHarmless)
{
    VoiceManager_Unmanaged voices (1);
    build (voices);
    engine.addModule (passType, outChain, 3);
    bindOutput (0, 3);
    // These name a missing module, an index of 4, a missing source and a missing chain. The third
    // is still stored: source 200 is a valid id with no module behind it, so the input remembers
    // it and reads silence.
    render (8, { makeConnectMessage (globalChain, 2, 0, 0).toOutputModule (99),
                 makeConnectMessage (globalChain, 2, 0, 4).toOutputModule (3),
                 makeConnectMessage (globalChain, 200, 0, 0).toOutputModule (3),
                 makeConnectMessage (globalChain, 2, 0, 0).toGlobalModule (2).setChain (7) });
    EXPECT_EQ (engine.getModule (outChain, 3)->getInputPorts().getSource (0).module, 200);
    EXPECT_TRUE (engine.getModule (outChain, 3)->getInputPorts().isSilent (0)) << "a missing source reads silence";
    EXPECT_EQ (out[0][7], 0.0f);
    // The new connection replaces the stored source 200, and the value arrives in the same block,
    // so its last sample is already 0.75.
    render (8, { makeConnectMessage (globalChain, 2, 0, 0).toOutputModule (3),
                 makeValueMessage (0.75f).toGlobalModule (2) });
    EXPECT_EQ (out[0][7], 0.75f);
}
