/*
 * Exercises the calls that build and change a patch directly on the engine: adding, linking,
 * connecting, binding and removing modules, and setting rate, transport and voice manager. Refused
 * patching calls are expected to throw and leave the patch as it was, so many tests check a module
 * count or connection after the failure. Lookups of missing things return null instead, and
 * unusable rates or tempos are ignored. Voice chains exist once a voice manager is set, so tests
 * that use them do that first.
 */
#include "EngineFixture.h"

#include "engine/VoiceManager_Unmanaged.h"

#include <stdexcept>

namespace
{
// Counts through the chain object, which is dereferenced unchecked, so the chain index must exist.
int countModules (AudioEngine& engine, int chain)
{
    return engine.getImpl()->getChain (chain)->getNumModules();
}
} // namespace

class Patching : public EngineFixture
{
};

TEST_F (Patching, RefusesModulesThatDoNotFitAndChangesNothing)
{
    VoiceManager_Unmanaged voices (2);
    engine.setVoiceManager (&voices);
    // Occupies id 7 for the duplicate case and sets the count of 1 that every refused call must
    // leave unchanged.
    engine.addModule (passType, globalChain, 7);

    struct Case
    {
        const char* what;
        int type;
        int chain;
        int id;
    };
    // With two voices the valid chains end at 1, so chain 2 is the first one past the end. An id
    // of -1 asks for an automatic id, whereas -2 is simply invalid.
    const Case cases[] {
        { "id above 255", passType, globalChain, 256 },
        { "negative id", passType, globalChain, -2 },
        { "automatic id above 20000", passType, globalChain, -1 },
        { "id already used", passType, globalChain, 7 },
        { "type without factory", 4242, globalChain, 8 },
        { "type id past the built-in range", 36, globalChain, 8 },
        { "chain that does not exist", passType, 2, 8 },
        { "chain below the output chain", passType, -3, 8 },
    };
    for (const Case& c : cases)
    {
        // The table accepts any exception because the types differ by cause; the two checks after
        // the loop pin them down, out_of_range for a bad id and invalid_argument for an unknown
        // type.
        EXPECT_ANY_THROW (engine.addModule (c.type, c.chain, c.id)) << c.what;
        EXPECT_EQ (countModules (engine, globalChain), 1) << c.what;
    }
    EXPECT_THROW (engine.addModule (passType, globalChain, 300), std::out_of_range);
    EXPECT_THROW (engine.addModule (4242, globalChain, 9), std::invalid_argument);
}

TEST_F (Patching, AFullChainRefusesTheNextModule)
{
    // Ids 0 to 255 are the whole accepted range, so this loop fills every slot.
    for (int id = 0; id < 256; ++id)
        engine.addModule (constantType, outChain, id);
    EXPECT_EQ (countModules (engine, outChain), 256);
    // Every slot is taken, so a 257th module cannot be placed anywhere.
    EXPECT_ANY_THROW (engine.addModule (constantType, outChain, 0));
    EXPECT_EQ (countModules (engine, outChain), 256);
}

TEST_F (Patching, LinkedChainsGetTheModuleOnlyWhenAllCanTakeIt)
{
    VoiceManager_Unmanaged voices (2);
    engine.setVoiceManager (&voices);
    engine.linkChains (0, 1);
    // The link works from chain 0 to chain 1 and not back: this module stays out of chain 0, as
    // the count of 0 below confirms.
    engine.addModule (passType, 1, 5);
    // Id 5 is free in chain 0 but taken in the linked chain 1. Both must be checked before either
    // is changed, or chain 0 would be left with a module its partner lacks.
    EXPECT_THROW (engine.addModule (passType, 0, 5), std::invalid_argument);
    EXPECT_EQ (countModules (engine, 0), 0);
    EXPECT_EQ (engine.addModule (passType, 0, 6), 6);
    EXPECT_NE (engine.getModule (0, 6), nullptr);
    EXPECT_NE (engine.getModule (1, 6), nullptr);
}

TEST_F (Patching, ConnectionsAndBindingsToNothingAreRefused)
{
    engine.addModule (passType, outChain, 2);
    // Valid outputs are now 0 and 1, which makes output 2 below the first one refused.
    engine.setNumOutputs (2);
    EXPECT_THROW (engine.connect (globalChain, 1, 0, outChain, 3, 0), std::out_of_range);
    EXPECT_THROW (engine.connect (globalChain, 1, 0, outChain, 2, 1), std::out_of_range);
    EXPECT_THROW (engine.connect (globalChain, 300, 0, outChain, 2, 0), std::out_of_range);
    EXPECT_THROW (engine.connect (globalChain, 1, 0, 5, 2, 0), std::out_of_range);
    EXPECT_THROW (engine.bindOutput (2, 2, 0), std::out_of_range);
    EXPECT_THROW (engine.bindOutput (0, 256, 0), std::out_of_range);
    EXPECT_THROW (engine.configureModule (outChain, 9, nullptr), std::out_of_range);
    // Input 0 was the target of some of the refused calls, so it would show a connection stored
    // before its checks had finished.
    EXPECT_FALSE (engine.getModule (outChain, 2)->getInputPorts().isConnected (0));
}

TEST_F (Patching, RegisteringAnIdTwiceKeepsTheFirstFactory)
{
    // The second registration is ignored without throwing. Had it won, the module would be a
    // Constant and the cast to Pass would give null.
    engine.registerModuleType (passType, [] { return std::make_unique<Constant>(); });
    engine.addModule (passType, globalChain, 3);
    EXPECT_NE (dynamic_cast<Pass*> (engine.getModule (globalChain, 3)), nullptr);
}

TEST_F (Patching, SameIdsShareOutputBuffersUnlessMadePrivate)
{
    engine.addModule (passType, globalChain, 4);
    engine.addModule (passType, outChain, 4);
    EXPECT_EQ (engine.getModule (globalChain, 4)->getOutputBuffer (0),
               engine.getModule (outChain, 4)->getOutputBuffer (0));

    // Sharing goes by module id across chains. Here output 0 of id 5 is made private before the
    // modules that use it are added.
    engine.setPrivateOutputBuffer (5, 0);
    engine.addModule (passType, globalChain, 5);
    engine.addModule (passType, outChain, 5);
    EXPECT_NE (engine.getModule (globalChain, 5)->getOutputBuffer (0),
               engine.getModule (outChain, 5)->getOutputBuffer (0));
}

TEST_F (Patching, SampleRateReachesModulesOnlyWhenItReallyChanges)
{
    engine.addModule (recorderType, globalChain, 2);
    auto& recorder = module<Recorder> (globalChain, 2);
    engine.setSampleRate (44100.0f);
    // Floats near 44100 are about 0.004 apart, so this literal rounds to exactly 44100 and counts
    // as no change. The zero and negative rates after it are ignored as well, leaving a single
    // entry in rates.
    engine.setSampleRate (44100.00003f);
    engine.setSampleRate (0.0f);
    engine.setSampleRate (-48000.0f);
    EXPECT_EQ (recorder.rates, std::vector<float> { 44100.0f });
    EXPECT_EQ (engine.getImpl()->getControlInterval(), 17);

    engine.addModule (recorderType, outChain, 3);
    EXPECT_EQ (module<Recorder> (outChain, 3).rates, std::vector<float> { 44100.0f }) << "told at once when added";
}

TEST_F (Patching, TransportSettersStoreWhatModulesRead)
{
    // Held by reference, so the checks below see what the setters store without fetching it again.
    const EngineTransport& transport = engine.getImpl()->getTransport();
    EXPECT_EQ (transport.tempo, 120.0f);
    EXPECT_EQ (transport.loopEnd, 4.0);
    // A tempo of zero is dropped and the default of 120 stays.
    engine.setTempo (0.0f);
    EXPECT_EQ (transport.tempo, 120.0f);
    engine.setTempo (98.5f);
    engine.setTimeSignature (7, 8);
    engine.setPlayState (true, false);
    engine.setLoop (true, 2.0, 6.0);
    engine.setPpqPosition (12.25);
    EXPECT_EQ (transport.tempo, 98.5f);
    EXPECT_EQ (transport.timeSigNumerator, 7);
    EXPECT_EQ (transport.timeSigDenominator, 8);
    EXPECT_TRUE (transport.playing);
    EXPECT_TRUE (transport.looping);
    EXPECT_EQ (transport.loopStart, 2.0);
    EXPECT_EQ (transport.ppqPosition, 12.25);
}

TEST_F (Patching, ASecondVoiceManagerReplacesTheVoiceChains)
{
    VoiceManager_Unmanaged two (2);
    VoiceManager_Unmanaged three (3);
    engine.setVoiceManager (&two);
    engine.addModule (passType, 1, 2);
    engine.setVoiceManager (&three);
    EXPECT_EQ (engine.getImpl()->getNumVoiceChains(), 3);
    // Chain 1 exists under both managers, but the module added to it went with the old chains. The
    // next two lookups, an empty slot and a chain past the end, also give null and do not throw.
    EXPECT_EQ (engine.getModule (1, 2), nullptr);
    EXPECT_EQ (engine.getModule (2, 9), nullptr);
    EXPECT_EQ (engine.getModule (3, 0), nullptr);
    EXPECT_EQ (engine.getMeterData (outChain, 7), nullptr);
}

TEST_F (Patching, AutomaticIdsAreCountedButCannotFitTheSlots)
{
    // Leaving out the id requests an automatic one. Those lie above 20000 while slots end at 255,
    // so the call throws and the chain stays empty.
    EXPECT_THROW (engine.addModule (passType, globalChain), std::out_of_range);
    EXPECT_EQ (countModules (engine, globalChain), 0);
}

TEST_F (Patching, RemovingAModuleDisconnectsItsReaders)
{
    engine.addModule (constantType, globalChain, 2);
    engine.addModule (passType, outChain, 3);
    engine.connect (globalChain, 2, 0, outChain, 3, 0);
    EXPECT_TRUE (engine.getImpl()->removeModule (globalChain, 2));
    // The second removal finds the slot empty and reports false instead of throwing. The reader's
    // input was already cleared by the first, so it holds no source that has gone.
    EXPECT_FALSE (engine.getImpl()->removeModule (globalChain, 2));
    EXPECT_FALSE (engine.getModule (outChain, 3)->getInputPorts().isConnected (0));
}

TEST_F (Patching, VersionString)
{
    EXPECT_STREQ (AudioEngine::getVersionString(), "2.0.5");
}
