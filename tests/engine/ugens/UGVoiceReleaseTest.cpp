/*
 * Checks that a voice-managed envelope tells the voice manager when its release starts and frees
 * the voice when the release ends. The fixture builds one voice chain with the envelope, a signal
 * source and a sink, and drives it by messages passed along with each block. No audio is compared:
 * the results are the voice manager's state and whether the chain is still active.
 */
#include "../TestModules.h"

#include "engine/AudioEngine.h"
#include "engine/Chain.h"
#include "engine/VoiceManager_Unmanaged.h"

#include <gtest/gtest.h>

namespace
{
constexpr int voice = 0;
constexpr int envelopeId = 10;
constexpr int releaseSignalId = 11;
constexpr int sinkId = 12;

// `releaseFrames` is a rough length: the release must outlast half of it and be over after one and
// a half.
struct Case
{
    const char* name;
    int typeId;
    std::vector<EngineMessage> setup;
    int releaseFrames;
};

// Addresses a message to the envelope; `offset` is the frame within the block at which it takes
// effect.
EngineMessage toVoice (EngineMessage message, int offset = 0)
{
    return message.toVoiceChainModule (voice, envelopeId).setSampleOffset (offset);
}

// The voice-managed module of `c` in voice chain 0, read by a sink there.
class VoiceRelease : public ::testing::TestWithParam<Case>
{
protected:
    VoiceRelease()
    {
        // Module types have to be registered before `addModule` can build them, and both ends must
        // exist before they are connected.
        testmodules::registerAll (*engine.getImpl());
        engine.setVoiceManager (&voices);
        engine.setSampleRate (48000.0f);
        engine.addModule (GetParam().typeId, voice, envelopeId);
        engine.addModule (testmodules::constantType, voice, releaseSignalId);
        engine.addModule (testmodules::sinkType, voice, sinkId);
        // Some envelopes take no input, and those run without the signal source.
        if (engine.getModule (voice, envelopeId)->getNumInputs() > 0)
            engine.connect (voice, releaseSignalId, 0, voice, envelopeId, 0);
        engine.connect (voice, envelopeId, 0, voice, sinkId, 0);
        engine.enableProcessing();
    }

    void render (int n, std::vector<EngineMessage> messages = {})
    {
        engine.process (nullptr, nullptr, n, messages, false);
    }

    // Starts the voice: chain on, voice-managed, gate on.
    void start()
    {
        std::vector<EngineMessage> messages { makeChainActiveMessage (true).toVoiceChainModule (voice, 0),
                                              makeValueMessage (1.0f).toVoiceChainModule (voice, releaseSignalId),
                                              toVoice (makeVoiceManagedMessage (true)) };
        messages.insert (messages.end(), GetParam().setup.begin(), GetParam().setup.end());
        // The gate goes last, after the setup messages, so the envelope has its times before it
        // starts.
        messages.push_back (toVoice (makeGateMessage (true)));
        render (100, messages);
    }

    bool chainActive() { return engine.getImpl()->getChain (voice)->isActive(); }

    // Declared before the engine, so it is destroyed after it; the engine was given its address.
    VoiceManager_Unmanaged voices { 2 };
    AudioEngine engine;
};
} // namespace

TEST_P (VoiceRelease, ReportsTheReleaseOnceAndFreesTheVoiceWhenItEnds)
{
    // The second cycle shows that a freed voice can be started again and reports anew.
    for (int cycle = 1; cycle <= 2; ++cycle)
    {
        start();
        // In this test the voice counts as in use only from the release report until the release
        // ends, not while the gate is on.
        EXPECT_FALSE (voices.isVoiceInUse (voice));
        render (10, { toVoice (makeGateMessage (false), 5) });
        EXPECT_TRUE (voices.isVoiceInUse (voice));
        // The release stamp counts every report: one per cycle.
        EXPECT_EQ (voices.getReleaseStamp (voice), cycle);
        // With 400 frames the chain must still run 205 frames after the gate goes off, and be
        // inactive by 605.
        render (GetParam().releaseFrames / 2);
        EXPECT_EQ (voices.getReleaseStamp (voice), cycle);
        EXPECT_TRUE (chainActive());
        render (GetParam().releaseFrames);
        EXPECT_FALSE (voices.isVoiceInUse (voice)) << cycle;
        EXPECT_FALSE (chainActive()) << cycle;
    }
}

TEST_P (VoiceRelease, ReportsNothingWhenNotVoiceManaged)
{
    render (100, { makeChainActiveMessage (true).toVoiceChainModule (voice, 0), toVoice (makeGateMessage (true)) });
    render (GetParam().releaseFrames * 2, { toVoice (makeGateMessage (false)) });
    EXPECT_FALSE (voices.isVoiceInUse (voice));
    // Without voice management the envelope leaves its chain running after the gate goes off.
    EXPECT_TRUE (chainActive());
}

INSTANTIATE_TEST_SUITE_P (
    Envelopes, VoiceRelease,
    ::testing::Values (Case { "adsr_gate_off_in_attack",
                              2,
                              { toVoice (makeAttackMessage (8.0f)), toVoice (makeDecayMessage (8.0f)),
                                toVoice (makeSustainMessage (0.5f)), toVoice (makeReleaseMessage (8.0f)) },
                              400 },
                       Case { "fade_out", 4, { toVoice (makeReleaseMessage (10.0f)) }, 500 }),
    [] (const ::testing::TestParamInfo<Case>& info) { return std::string (info.param.name); });
