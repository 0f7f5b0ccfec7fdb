#include "product/EchoPatch.h"

#include "engine/AudioEngine.h"
#include "engine/EngineConstants.h"
#include "engine/FastMemory.h"
#include "engine/InMemorySample.h"
#include "engine/Module.h"
#include "engine/VoiceManager_Unmanaged.h"
#include "engine/ugens/DelayRing.h"
#include "engine/ugens/UG2Add.h"
#include "engine/ugens/UG2Divide.h"
#include "engine/ugens/UG2Multiply.h"
#include "engine/ugens/UG2Subtract.h"
#include "engine/ugens/UGADSR.h"
#include "engine/ugens/UGBounds.h"
#include "engine/ugens/UGBuffer.h"
#include "engine/ugens/UGCompare.h"
#include "engine/ugens/UGCopy.h"
#include "engine/ugens/UGDLFilter.h"
#include "engine/ugens/UGDelay.h"
#include "engine/ugens/UGInertiaV.h"
#include "engine/ugens/UGLFO.h"
#include "engine/ugens/UGLevelMeter.h"
#include "engine/ugens/UGLinearCrossfade.h"
#include "engine/ugens/UGPhasorHz.h"
#include "engine/ugens/UGPhasorTempo.h"
#include "engine/ugens/UGSelectIn.h"
#include "engine/ugens/UGSmoother.h"
#include "engine/ugens/UGState.h"
#include "engine/ugens/UGStatic.h"
#include "framework/core/EngineMessageQueue.h"
#include "product/EcholithParameters.h"
#include "product/SyncRates.h"
#include "product/TapeNoise.h"

namespace
{
constexpr int global = EngineMessage::globalChain;
constexpr int output = EngineMessage::outputChain;
constexpr int everyVoice = 0;
constexpr int left = 0;
constexpr int right = 1;
constexpr int numVoices = 2;
constexpr int maximumDelayMs = 18000;

// Type ids of the generators this patch uses that carry no constant of
// their own in the engine's headers.
constexpr int adsrType = 2;
constexpr int phasorHzType = 16;
constexpr int phasorTempoType = 18;
constexpr int lfoType = 27;

struct Node
{
    int type;
    int chain;
    int id;
};

// Every node after the first group that the host bindings need.
constexpr Node laterNodes[] = {
    { UGInertiaV::typeId, global, 5 },   { UGInertiaV::typeId, global, 6 },   { UGInertiaV::typeId, global, 7 },
    { UGInertiaV::typeId, global, 8 },   { UGInertiaV::typeId, global, 9 },   { UGInertiaV::typeId, global, 10 },
    { UGInertiaV::typeId, global, 11 },  { UGInertiaV::typeId, global, 12 },  { UGCopy::typeId, global, 13 },
    { UGCopy::typeId, global, 14 },      { UGCopy::typeId, global, 15 },      { UGState::typeId, global, 20 },
    { UGSmoother::typeId, global, 21 },  { UG2Divide::typeId, global, 22 },   { phasorHzType, global, 23 },
    { phasorTempoType, global, 24 },     { UG2Multiply::typeId, global, 25 }, { UGInertiaV::typeId, global, 26 },
    { UG2Multiply::typeId, global, 27 }, { UG2Multiply::typeId, global, 28 }, { UG2Multiply::typeId, global, 29 },
    { UG2Add::typeId, global, 30 },      { UGBounds::typeId, global, 31 },    { phasorHzType, global, 32 },
    { phasorHzType, global, 33 },        { lfoType, global, 34 },             { lfoType, global, 35 },
    { UG2Multiply::typeId, global, 36 }, { UG2Multiply::typeId, global, 37 }, { UG2Add::typeId, global, 38 },
    { UG2Multiply::typeId, global, 39 }, { kTapeNoiseTypeId, global, 46 },    { UG2Multiply::typeId, global, 47 },
    { UG2Multiply::typeId, global, 48 }, { UG2Multiply::typeId, global, 49 }, { UG2Subtract::typeId, global, 50 },
    { UG2Divide::typeId, global, 51 },   { UGCompare::typeId, global, 52 },   { UGCompare::typeId, global, 53 },
    { UGStatic::typeId, global, 54 },    { UG2Multiply::typeId, global, 55 }, { UG2Multiply::typeId, global, 56 },
    { UGSelectIn::typeId, global, 57 },  { UGSelectIn::typeId, global, 58 },  { UG2Subtract::typeId, global, 59 },
    { adsrType, global, 61 },            { UG2Subtract::typeId, global, 62 }, { UG2Multiply::typeId, global, 63 },
    { UGLinearCrossfade::typeId, global, 75 },
    { UGDelay::typeId, everyVoice, 40 }, { UGLinearCrossfade::typeId, everyVoice, 41 },
    { UG2Add::typeId, everyVoice, 42 },  { UG2Multiply::typeId, everyVoice, 43 },
    { UGDLFilter::typeId, everyVoice, 44 }, { UGDLFilter::typeId, everyVoice, 45 },
    { UG2Multiply::typeId, everyVoice, 60 },
    { UG2Multiply::typeId, output, 64 }, { UG2Multiply::typeId, output, 65 },
    { UGLevelMeter::typeId, output, 68 }, { UGLevelMeter::typeId, output, 69 },
};

struct Wire
{
    int sourceChain;
    int source;
    int sourceOutput;
    int chain;
    int destination;
    int input;
};

// A source chain of everyVoice with a voice destination is the same
// voice's node; the engine repeats a connection to voice chain 0 in the
// chains linked to it.
constexpr Wire wires[] = {
    // Tape noise into both dry signals.
    { global, 46, 0, global, 47, 0 }, { global, 47, 0, global, 48, 0 }, { global, 5, 0, global, 48, 1 },
    { global, 16, 0, global, 18, 0 }, { global, 48, 0, global, 18, 1 },
    { global, 17, 0, global, 19, 0 }, { global, 48, 0, global, 19, 1 },
    // The free-running reverse phase.
    { global, 7, 0, global, 22, 1 }, { global, 22, 0, global, 23, 0 }, { global, 7, 0, global, 28, 0 },
    // Synced timing.
    { global, 20, 1, global, 21, 0 }, { global, 21, 0, global, 27, 0 }, { global, 26, 0, global, 27, 1 },
    { global, 14, 0, global, 29, 0 }, { global, 21, 0, global, 25, 0 }, { global, 11, 0, global, 25, 1 },
    // The reverse window: fade in over the first and out over the last 1000 samples of a period.
    { global, 14, 0, global, 52, 0 }, { global, 15, 0, global, 49, 0 }, { global, 49, 0, global, 52, 1 },
    { global, 58, 0, global, 57, 0 }, { global, 15, 0, global, 51, 1 }, { global, 14, 0, global, 55, 0 },
    { global, 51, 0, global, 55, 1 }, { global, 55, 0, global, 57, 1 }, { global, 52, 0, global, 57, 2 },
    { global, 49, 0, global, 50, 1 }, { global, 14, 0, global, 53, 0 }, { global, 50, 0, global, 53, 1 },
    { global, 54, 0, global, 58, 0 }, { global, 53, 0, global, 58, 2 }, { global, 14, 0, global, 59, 1 },
    { global, 59, 0, global, 56, 0 }, { global, 51, 0, global, 56, 1 }, { global, 56, 0, global, 58, 1 },
    // Flutter: two sines at fixed rates, scaled by their depths and the amount.
    { global, 3, 0, global, 32, 0 }, { global, 4, 0, global, 33, 0 }, { global, 32, 0, global, 34, 0 },
    { global, 33, 0, global, 35, 0 }, { global, 34, 0, global, 36, 0 }, { global, 35, 0, global, 37, 0 },
    { global, 36, 0, global, 38, 0 }, { global, 37, 0, global, 38, 1 }, { global, 38, 0, global, 39, 0 },
    { global, 6, 0, global, 39, 1 },
    // The dip over the reversed wet path.
    { global, 61, 0, global, 62, 1 }, { global, 57, 0, global, 63, 0 }, { global, 62, 0, global, 63, 1 },
    { global, 63, 0, everyVoice, 60, 1 },
    // Delay time.
    { global, 13, 0, global, 30, 0 }, { global, 39, 0, global, 30, 1 }, { global, 30, 0, global, 31, 0 },
    { global, 31, 0, everyVoice, 40, 1 },
    // The voice chains: filters, delay line, feedback and the dry/wet blend.
    { global, 2, 0, everyVoice, 45, 1 }, { global, 10, 0, everyVoice, 44, 1 },
    { everyVoice, 43, 0, everyVoice, 42, 1 }, { everyVoice, 42, 0, everyVoice, 44, 0 },
    { everyVoice, 44, 0, everyVoice, 45, 0 }, { everyVoice, 45, 0, everyVoice, 40, 0 },
    { everyVoice, 40, 0, everyVoice, 60, 0 }, { everyVoice, 43, 0, everyVoice, 41, 1 },
    { global, 8, 0, everyVoice, 41, 2 }, { everyVoice, 40, 0, everyVoice, 43, 0 },
    { global, 9, 0, everyVoice, 43, 1 },
    // Output gain per channel.
    { left, 41, 0, output, 64, 0 }, { global, 75, 0, output, 64, 1 },
    { right, 41, 0, output, 65, 0 }, { global, 75, 0, output, 65, 1 },
};

struct Glide
{
    int node;
    float milliseconds;
};

constexpr Glide glides[] = { { 5, 100.0f }, { 6, 100.0f }, { 7, 450.0f }, { 11, 450.0f },
                             { 8, 100.0f }, { 9, 100.0f }, { 12, 100.0f }, { 26, 50.0f } };

struct Depths
{
    float slow;
    float fast;
};

// Flutter depths in ms; reversed playback wobbles less.
constexpr Depths forwardDepths { 3.3f, 0.07525f };
constexpr Depths reverseDepths { 1.16f, 0.0325f };
}

EchoPatch::EchoPatch (AudioEngine& e, EngineMessageQueue& q) : engine (e), queue (q) {}

EchoPatch::~EchoPatch() = default;

void EchoPatch::build (const InMemorySample* noise, bool legacySync)
{
    auto newVoices = std::make_unique<VoiceManager_Unmanaged> (numVoices);
    engine.setVoiceManager (newVoices.get());
    voices = std::move (newVoices);
    engine.linkChains (left, right);

    engine.setPrivateOutputBuffer (41, 0);
    engine.registerModuleType (kTapeNoiseTypeId, [] { return std::unique_ptr<Module> (createTapeNoise()); });

    post (0, makeChainActiveMessage (true).toVoiceModule (0));

    engine.addModule (UGStatic::typeId, global, 2);
    engine.addModule (UGStatic::typeId, global, 3);
    engine.addModule (UGStatic::typeId, global, 4);
    engine.addModule (UGBuffer::typeId, global, 16);
    engine.addModule (UGCopy::typeId, output, 66);
    engine.addModule (UGBuffer::typeId, global, 17);
    engine.addModule (UGCopy::typeId, output, 67);
    engine.addModule (UG2Add::typeId, global, 18);
    engine.addModule (UG2Add::typeId, global, 19);
    engine.setNumInputs (2);
    engine.bindInput (0, 16, 0);
    engine.bindInput (1, 17, 0);
    engine.setNumOutputs (2);
    engine.bindOutput (0, 66, 0);
    engine.bindOutput (1, 67, 0);

    addNodes();
    connectNodes();

    handOverNoise (noise);
    const DelayConfiguration maximumDelay { DelayConfiguration::maximumDelay, maximumDelayMs };
    // Feedback goes past 100 %, where the loop self-oscillates by design:
    // saturating what the line writes holds it like tape, within ±4,
    // while anything quieter than ±2 passes untouched.
    const DelayConfiguration saturation { DelayConfiguration::saturateWrites, 1 };
    for (const auto chain : { left, right })
    {
        engine.configureModule (chain, delayNode, &maximumDelay);
        engine.configureModule (chain, delayNode, &saturation);
    }

    postInitialMessages (legacySync);
    engine.enableProcessing();
}

void EchoPatch::addNodes()
{
    for (const auto& node : laterNodes)
        engine.addModule (node.type, node.chain, node.id);
}

void EchoPatch::connectNodes()
{
    for (const auto& wire : wires)
        engine.connect (wire.sourceChain, wire.source, wire.sourceOutput, wire.chain, wire.destination, wire.input);
}

void EchoPatch::handOverNoise (const InMemorySample* noise)
{
    if (auto* player = dynamic_cast<TapeNoise*> (engine.getModule (global, tapeNoiseNode)))
        player->setSample (noise, noise != nullptr ? &noise->getBaseLevel() : nullptr);
}

void EchoPatch::postInitialMessages (bool legacySync)
{
    postGlobal (0, 31, makeMinimumMessage (0.0f));
    postGlobal (0, 31, makeMaximumMessage (17999.0f));
    for (const auto& glide : glides)
    {
        postGlobal (0, glide.node, makeRiseTimeMessage (glide.milliseconds));
        postGlobal (0, glide.node, makeFallTimeMessage (glide.milliseconds));
    }
    postGlobal (0, 21, makeSmoothingTimeMessage (0.0025f));
    if (! legacySync)
        postGlobal (0, 24, makeTempoSyncModeMessage (1));
    postVoice (0, 44, makeFilterModeMessage (1));
    postVoice (0, 45, makeFilterModeMessage (0));
    postGlobal (0, 2, makeValueMessage (1.0f));
    postGlobal (0, 3, makeValueMessage (0.07f));
    postGlobal (0, 4, makeValueMessage (7.67f));
    postGlobal (0, 34, makeShapeMessage (1));
    postGlobal (0, 35, makeShapeMessage (1));
    postGlobal (0, 49, makeValueMessage (1000.0f));
    postGlobal (0, 51, makeValueMessage (0.001f));
    postGlobal (0, 54, makeValueMessage (1.0f));
    postGlobal (0, 52, makeCompareModeMessage (2));
    postGlobal (0, 53, makeCompareModeMessage (3));
    postGlobal (0, 50, makeValueMessage (1.0f));
    postGlobal (0, 59, makeValueMessage (1.0f));
    postGlobal (0, 28, makeValueMessage (2.0f));
    postGlobal (0, 61, makeAttackMessage (8.0f));
    postGlobal (0, 61, makeDecayMessage (8.0f));
    postGlobal (0, 61, makeSustainMessage (0.0f));
    postGlobal (0, 61, makeReleaseMessage (8.0f));
    postGlobal (0, 62, makeValueMessage (1.0f));
    postGlobal (0, 22, makeValueMessage (1000.0f));
    postGlobal (0, 47, makeValueMessage (0.001f));
    postGlobal (0, 75, makeValueMessage (0.0f));
    postGlobal (0, 75, makeConnectMessage (global, 12, 0, 0));
}

void EchoPatch::updateParameter (int offset, int index, float value)
{
    const auto on = static_cast<int> (value) != 0;
    switch (index)
    {
        case echolith::noise:    postGlobal (offset, 5, makeValueMessage (value)); break;
        case echolith::delay:    postGlobal (offset, 7, makeValueMessage (value)); break;
        case echolith::feedback: postGlobal (offset, 9, makeValueMessage (value)); break;
        case echolith::highpass: postGlobal (offset, 10, makeValueMessage (value)); break;
        case echolith::mix:      postGlobal (offset, 8, makeValueMessage (value)); break;
        case echolith::volume:   postGlobal (offset, 12, makeValueMessage (value)); break;
        case echolith::flutter:  postGlobal (offset, 6, makeValueMessage (value)); break;

        case echolith::tempoSync:
        {
            const auto phasor = on ? 24 : 23;
            postGlobal (offset, 13, makeConnectMessage (global, on ? 25 : 7, 0, 0));
            postGlobal (offset, 14, makeConnectMessage (global, phasor, 0, 0));
            postGlobal (offset, 15, makeConnectMessage (global, phasor, 1, 0));
            postGlobal (offset, 29, makeConnectMessage (global, on ? 27 : 28, 0, 1));
            postGlobal (offset, 61, makeGateMessage (true));
            break;
        }

        case echolith::syncRate:
        {
            const auto step = juce::jlimit (0, kNumSyncRates - 1, static_cast<int> (value));
            const auto& rate = kSyncRates[(size_t) step];
            postGlobal (offset, 24, makeTempoNumeratorMessage (rate.numerator));
            postGlobal (offset, 24, makeTempoDenominatorMessage (rate.denominator));
            postGlobal (offset, 11, makeValueMessage (rate.sixteenths));
            postGlobal (offset, 26, makeValueMessage (2.0f * rate.sixteenths));
            postGlobal (offset, 61, makeGateMessage (true));
            break;
        }

        case echolith::reverse:
        {
            const auto& depths = on ? reverseDepths : forwardDepths;
            postVoice (offset, 41, makeConnectMessage (everyVoice, on ? 60 : delayNode, 0, 1));
            postGlobal (offset, 30, makeConnectMessage (global, on ? 29 : 13, 0, 0));
            postGlobal (offset, 36, makeValueMessage (depths.slow));
            postGlobal (offset, 37, makeValueMessage (depths.fast));
            postGlobal (offset, 61, makeGateMessage (true));
            break;
        }

        default:
            break;
    }
}

void EchoPatch::routeChannels (int numInputs, int numOutputs)
{
    const auto monoIn = numInputs == 1 && (numOutputs == 1 || numOutputs == 2);
    const auto monoOnly = numInputs == 1 && numOutputs == 1;

    engine.connect (global, 18, 0, left, 42, 0);
    engine.connect (global, 18, 0, left, 41, 0);
    engine.connect (global, monoIn ? 18 : 19, 0, right, 42, 0);
    engine.connect (global, monoIn ? 18 : 19, 0, right, 41, 0);
    engine.connect (output, 64, 0, output, 66, 0);
    if (monoOnly)
        engine.connect (engine::unconnectedChain, 0, 0, output, 67, 0);
    else
        engine.connect (output, 65, 0, output, 67, 0);
    engine.connect (output, 66, 0, output, leftMeterNode, 0);
    engine.connect (output, monoOnly ? 66 : 67, 0, output, rightMeterNode, 0);
}

void EchoPatch::postReset()
{
    engine.resetAllModules();
    for (const auto node : { 40, 43, 42, 44, 45 })
    {
        auto message = EngineMessage (EngineMessage::ClearOutputs);
        postVoice (0, node, message);
    }
}

bool EchoPatch::loopHasBlownUp() const noexcept
{
    for (const auto chain : { left, right })
        if (const auto* line = engine.getModule (chain, delayNode))
            if (anyNonFinite (line->getOutputBuffer (0), (size_t) engine::maxSliceLength))
                return true;
    return false;
}

void EchoPatch::post (int offset, EngineMessage message)
{
    message.setSampleOffset (offset);
    queue.post (message);
}

void EchoPatch::postGlobal (int offset, int node, EngineMessage message)
{
    post (offset, message.toGlobalModule (node));
}

void EchoPatch::postVoice (int offset, int node, EngineMessage message)
{
    post (offset, message.toVoiceModule (node));
}
