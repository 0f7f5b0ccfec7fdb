/*
 * Turns two constant tables into a graph of unit generators and then steers that graph by
 * messages. The build step links the voice chains, adds the nodes, connects them and queues the
 * start values, and enables processing last. Inputs whose source depends on a switch are wired by
 * updateParameter, those that depend on the channel layout by routeChannels. Messages carry a
 * sample offset through the queue, while the table's wires and routeChannels act on the engine
 * directly. After a block is rendered, blockHasBlownUp inspects the result, and postReset clears
 * the feedback loop.
 */
#include "product/EchoPatch.h"

#include "engine/AudioEngine.h"
#include "engine/EngineConstants.h"
#include "engine/FastMemory.h"
#include "engine/InMemorySample.h"
#include "engine/Module.h"
#include "engine/VoiceManager_Unmanaged.h"
#include "engine/ugens/delay/DelayRing.h"
#include "engine/ugens/arithmetic/UG2Add.h"
#include "engine/ugens/arithmetic/UG2Divide.h"
#include "engine/ugens/arithmetic/UG2Multiply.h"
#include "engine/ugens/arithmetic/UG2Subtract.h"
#include "engine/ugens/envelopes/UGADSR.h"
#include "engine/ugens/arithmetic/UGBounds.h"
#include "engine/ugens/routing/UGBuffer.h"
#include "engine/ugens/arithmetic/UGCompare.h"
#include "engine/ugens/routing/UGCopy.h"
#include "engine/ugens/filters/UGDLFilter.h"
#include "engine/ugens/delay/UGDelay.h"
#include "engine/ugens/filters/UGInertiaV.h"
#include "engine/ugens/oscillators/UGLFO.h"
#include "engine/ugens/meters/UGLevelMeter.h"
#include "engine/ugens/routing/UGLinearCrossfade.h"
#include "engine/ugens/oscillators/UGPhasorHz.h"
#include "engine/ugens/oscillators/UGPhasorTempo.h"
#include "engine/ugens/routing/UGSelectIn.h"
#include "engine/ugens/filters/UGSmoother.h"
#include "engine/ugens/control/UGState.h"
#include "engine/ugens/control/UGStatic.h"
#include "framework/core/processor/EngineMessageQueue.h"
#include "product/EcholithParameters.h"
#include "product/SyncRates.h"
#include "product/TapeNoise.h"

#include <iterator>

using namespace echopatch;

namespace
{
constexpr int global = EngineMessage::globalChain;
constexpr int output = EngineMessage::outputChain;
constexpr int everyVoice = 0;
// The same number as everyVoice, so the destination decides which is meant: in a wire that ends in
// the output chain, 0 is the left channel alone, and the right one needs a wire of its own.
constexpr int left = 0;
constexpr int right = 1;
// One voice per channel. The loops over left and right and the two-element delayLines array rely
// on exactly this number.
constexpr int numVoices = 2;
// Unsynced reverse playback asks for up to 4000 ms, twice the 2000 ms that the Delay parameter
// reaches, plus flutter. The clamp on boundedDelayMs ends at 17999, so a request stays 1 ms short
// of this limit.
constexpr int maximumDelayMs = 18000;

// One addModule call as data. A node needs its entry here, or a call in build, before a wire can
// name it.
struct PatchNode
{
    int type;
    // An entry for everyVoice serves both channels, because the two chains are already linked when
    // the table is read.
    int chain;
    int id;
};

// Every node after the first group that the host bindings need.
constexpr PatchNode laterNodes[] = {
    { UGInertiaV::typeId, global, noiseLevel },
    { UGInertiaV::typeId, global, flutterAmount },
    { UGInertiaV::typeId, global, delayMs },
    { UGInertiaV::typeId, global, mixAmount },
    { UGInertiaV::typeId, global, feedbackAmount },
    { UGInertiaV::typeId, global, highpassCutoff },
    { UGInertiaV::typeId, global, syncedSixteenths },
    { UGInertiaV::typeId, global, volumeGain },
    { UGCopy::typeId, global, delaySource },
    { UGCopy::typeId, global, reversePhase },
    { UGCopy::typeId, global, phaseIncrement },
    { UGState::typeId, global, transport },
    { UGSmoother::typeId, global, sixteenthMs },
    { UG2Divide::typeId, global, freeRate },
    { UGPhasorHz::typeId, global, freePhasor },
    { UGPhasorTempo::typeId, global, tempoPhasor },
    { UG2Multiply::typeId, global, syncedDelayMs },
    { UGInertiaV::typeId, global, doubleSyncedSixteenths },
    { UG2Multiply::typeId, global, doubleSyncedDelayMs },
    { UG2Multiply::typeId, global, doubleFreeDelayMs },
    { UG2Multiply::typeId, global, reverseDelayMs },
    { UG2Add::typeId, global, flutteredDelayMs },
    { UGBounds::typeId, global, boundedDelayMs },
    { UGPhasorHz::typeId, global, slowFlutterPhase },
    { UGPhasorHz::typeId, global, fastFlutterPhase },
    { UGLFO::typeId, global, slowFlutterSine },
    { UGLFO::typeId, global, fastFlutterSine },
    { UG2Multiply::typeId, global, slowFlutter },
    { UG2Multiply::typeId, global, fastFlutter },
    { UG2Add::typeId, global, flutterSum },
    { UG2Multiply::typeId, global, flutterMs },
    { kTapeNoiseTypeId, global, tapeNoise },
    { UG2Multiply::typeId, global, quietTapeNoise },
    { UG2Multiply::typeId, global, noise },
    { UG2Multiply::typeId, global, fadeSpan },
    { UG2Subtract::typeId, global, fadeOutStart },
    { UG2Divide::typeId, global, fadeSlope },
    { UGCompare::typeId, global, inFadeIn },
    { UGCompare::typeId, global, inFadeOut },
    { UGStatic::typeId, global, unity },
    { UG2Multiply::typeId, global, fadeInRamp },
    { UG2Multiply::typeId, global, fadeOutRamp },
    { UGSelectIn::typeId, global, reverseWindow },
    { UGSelectIn::typeId, global, fadeOutOrUnity },
    { UG2Subtract::typeId, global, phaseRemaining },
    { UGADSR::typeId, global, dipEnvelope },
    { UG2Subtract::typeId, global, dipGain },
    { UG2Multiply::typeId, global, dippedWindow },
    { UGLinearCrossfade::typeId, global, outputGain },
    { UGDelay::typeId, everyVoice, delayLine },
    { UGLinearCrossfade::typeId, everyVoice, dryWet },
    { UG2Add::typeId, everyVoice, delayInput },
    { UG2Multiply::typeId, everyVoice, feedback },
    { UGDLFilter::typeId, everyVoice, highpass },
    { UGDLFilter::typeId, everyVoice, lowpass },
    { UG2Multiply::typeId, everyVoice, reverseWet },
    { UG2Multiply::typeId, output, leftOutput },
    { UG2Multiply::typeId, output, rightOutput },
    { UGLevelMeter::typeId, output, leftMeter },
    { UGLevelMeter::typeId, output, rightMeter },
};

// One connect call as data. Some inputs have no entry because their source is chosen later:
// delaySource, reversePhase, phaseIncrement and input 1 of reverseDelayMs wait for
// updateParameter; input 0 of delayInput and of dryWet, and both meters, wait for routeChannels.
struct Wire
{
    int sourceChain;
    int source;
    // Matters for modules with more than one output: transport delivers the length of a sixteenth
    // note on output 1.
    int sourceOutput;
    int chain;
    int destination;
    // For the UGSelectIn nodes, input 2 chooses between inputs 0 and 1; for dryWet it carries the
    // blend position. Order also counts in subtraction and division: freeRate takes the delay at
    // input 1 because it is the divisor.
    int input;
};

// A source chain of everyVoice with a voice destination is the same
// voice's node; the engine repeats a connection to voice chain 0 in the
// chains linked to it.
constexpr Wire wires[] = {
    // Tape noise into both dry signals; the player only moves on while the
    // Noise level is silent.
    { global, noiseLevel, 0, global, tapeNoise, 0 },
    { global, tapeNoise, 0, global, quietTapeNoise, 0 },
    { global, quietTapeNoise, 0, global, noise, 0 },
    { global, noiseLevel, 0, global, noise, 1 },
    { global, leftInput, 0, global, leftDry, 0 },
    { global, noise, 0, global, leftDry, 1 },
    { global, rightInput, 0, global, rightDry, 0 },
    { global, noise, 0, global, rightDry, 1 },
    // The free-running reverse phase.
    { global, delayMs, 0, global, freeRate, 1 },
    { global, freeRate, 0, global, freePhasor, 0 },
    { global, delayMs, 0, global, doubleFreeDelayMs, 0 },
    // Synced timing.
    { global, transport, 1, global, sixteenthMs, 0 },
    { global, sixteenthMs, 0, global, doubleSyncedDelayMs, 0 },
    { global, doubleSyncedSixteenths, 0, global, doubleSyncedDelayMs, 1 },
    { global, reversePhase, 0, global, reverseDelayMs, 0 },
    { global, sixteenthMs, 0, global, syncedDelayMs, 0 },
    { global, syncedSixteenths, 0, global, syncedDelayMs, 1 },
    // The reverse window: fade in over the first and out over the last 1000 samples of a period.
    { global, reversePhase, 0, global, inFadeIn, 0 },
    { global, phaseIncrement, 0, global, fadeSpan, 0 },
    { global, fadeSpan, 0, global, inFadeIn, 1 },
    { global, fadeOutOrUnity, 0, global, reverseWindow, 0 },
    { global, phaseIncrement, 0, global, fadeSlope, 1 },
    { global, reversePhase, 0, global, fadeInRamp, 0 },
    { global, fadeSlope, 0, global, fadeInRamp, 1 },
    { global, fadeInRamp, 0, global, reverseWindow, 1 },
    { global, inFadeIn, 0, global, reverseWindow, 2 },
    { global, fadeSpan, 0, global, fadeOutStart, 1 },
    { global, reversePhase, 0, global, inFadeOut, 0 },
    { global, fadeOutStart, 0, global, inFadeOut, 1 },
    { global, unity, 0, global, fadeOutOrUnity, 0 },
    { global, inFadeOut, 0, global, fadeOutOrUnity, 2 },
    { global, reversePhase, 0, global, phaseRemaining, 1 },
    { global, phaseRemaining, 0, global, fadeOutRamp, 0 },
    { global, fadeSlope, 0, global, fadeOutRamp, 1 },
    { global, fadeOutRamp, 0, global, fadeOutOrUnity, 1 },
    // Flutter: two sines at fixed rates, scaled by their depths and the amount.
    { global, slowFlutterRate, 0, global, slowFlutterPhase, 0 },
    { global, fastFlutterRate, 0, global, fastFlutterPhase, 0 },
    { global, slowFlutterPhase, 0, global, slowFlutterSine, 0 },
    { global, fastFlutterPhase, 0, global, fastFlutterSine, 0 },
    // Unused while the amount is silent.
    { global, flutterAmount, 0, global, slowFlutterSine, 1 },
    { global, flutterAmount, 0, global, fastFlutterSine, 1 },
    { global, slowFlutterSine, 0, global, slowFlutter, 0 },
    { global, fastFlutterSine, 0, global, fastFlutter, 0 },
    { global, slowFlutter, 0, global, flutterSum, 0 },
    { global, fastFlutter, 0, global, flutterSum, 1 },
    { global, flutterSum, 0, global, flutterMs, 0 },
    { global, flutterAmount, 0, global, flutterMs, 1 },
    // The dip over the reversed wet path.
    { global, dipEnvelope, 0, global, dipGain, 1 },
    { global, reverseWindow, 0, global, dippedWindow, 0 },
    { global, dipGain, 0, global, dippedWindow, 1 },
    { global, dippedWindow, 0, everyVoice, reverseWet, 1 },
    // Delay time.
    { global, delaySource, 0, global, flutteredDelayMs, 0 },
    { global, flutterMs, 0, global, flutteredDelayMs, 1 },
    { global, flutteredDelayMs, 0, global, boundedDelayMs, 0 },
    { global, boundedDelayMs, 0, everyVoice, delayLine, 1 },
    // The voice chains: filters, delay line, feedback and the dry/wet blend.
    { global, lowpassCutoff, 0, everyVoice, lowpass, 1 },
    { global, highpassCutoff, 0, everyVoice, highpass, 1 },
    { everyVoice, feedback, 0, everyVoice, delayInput, 1 },
    { everyVoice, delayInput, 0, everyVoice, highpass, 0 },
    { everyVoice, highpass, 0, everyVoice, lowpass, 0 },
    { everyVoice, lowpass, 0, everyVoice, delayLine, 0 },
    { everyVoice, delayLine, 0, everyVoice, reverseWet, 0 },
    { everyVoice, feedback, 0, everyVoice, dryWet, 1 },
    { global, mixAmount, 0, everyVoice, dryWet, 2 },
    { everyVoice, delayLine, 0, everyVoice, feedback, 0 },
    { global, feedbackAmount, 0, everyVoice, feedback, 1 },
    // Output gain per channel.
    { left, dryWet, 0, output, leftOutput, 0 },
    { global, outputGain, 0, output, leftOutput, 1 },
    { right, dryWet, 0, output, rightOutput, 0 },
    { global, outputGain, 0, output, rightOutput, 1 },
};

// A node and the time it takes to follow a new value, used for rising and falling alike.
struct Glide
{
    int node;
    float milliseconds;
};

// A delay time that moves bends the pitch of what is being read, so the times of 450 ms are heard
// as a slow slide. The doubled synced length has its own, shorter glide, which is why it is a
// separate node and not syncedSixteenths times two. No entry exists for highpassCutoff, which
// keeps the times its module starts with.
constexpr Glide glides[] = {
    { noiseLevel, 100.0f }, { flutterAmount, 100.0f },  { delayMs, 450.0f },    { syncedSixteenths, 450.0f },
    { mixAmount, 100.0f },  { feedbackAmount, 100.0f }, { volumeGain, 100.0f }, { doubleSyncedSixteenths, 50.0f },
};

// Factors for the slow and the fast flutter sine, swapped as a pair by the Reverse switch.
struct Depths
{
    float slow;
    float fast;
};

// Flutter depths in ms; reversed playback wobbles less.
constexpr Depths forwardDepths { 3.3f, 0.07525f };
// The Flutter amount multiplies the sum by up to 2. With sines of ±1, the delay then moves by at
// most (1.16 + 0.0325) * 2 = 2.385 ms here, against 6.7505 ms forwards.
constexpr Depths reverseDepths { 1.16f, 0.0325f };
}

// Keeps references only, so the engine and the queue must outlive the patch. Nothing is added to
// the engine until build runs.
EchoPatch::EchoPatch (AudioEngine& e, EngineMessageQueue& q)
    : engine (e),
      queue (q)
{
}

// Defined here and not in the header, because deleting the voice manager through its unique_ptr
// needs the complete type, which the header only declares.
EchoPatch::~EchoPatch() = default;

// The order matters: voice manager, chain link, module type, nodes, wires, configuration,
// messages. Each step names things that an earlier one has set up, and processing starts once the
// graph is complete.
void EchoPatch::build (const InMemorySample* noise, bool legacySync)
{
    auto newVoices = std::make_unique<VoiceManager_Unmanaged> (numVoices);
    // The engine gets a plain pointer while this class keeps ownership. Whoever destroys the patch
    // has to take the manager away from the engine first, as the destructor of PluginProcess does.
    engine.setVoiceManager (newVoices.get());
    voices = std::move (newVoices);
    // Linked before any module is added: the two channels' modules then get
    // output buffers of their own, so both channels' mixes and delay lines
    // are still there when the output chain and the blow-up scan read them.
    engine.linkChains (left, right);

    // Has to come before addNodes, whose table asks for this type by its id.
    engine.registerModuleType (kTapeNoiseTypeId, [] { return std::unique_ptr<Module> (createTapeNoise()); });

    post (0, makeChainActiveMessage (true).toVoiceModule (0));

    // These seven stand outside the table so that the input nodes exist when bindInput names them.
    engine.addModule (UGStatic::typeId, global, lowpassCutoff);
    engine.addModule (UGStatic::typeId, global, slowFlutterRate);
    engine.addModule (UGStatic::typeId, global, fastFlutterRate);
    engine.addModule (UGBuffer::typeId, global, leftInput);
    engine.addModule (UGBuffer::typeId, global, rightInput);
    engine.addModule (UG2Add::typeId, global, leftDry);
    engine.addModule (UG2Add::typeId, global, rightDry);
    engine.setNumInputs (2);
    engine.bindInput (0, leftInput, 0);
    engine.bindInput (1, rightInput, 0);
    engine.setNumOutputs (2);
    // Bound by id: the two output nodes themselves are added by addNodes a few lines below. The
    // second binding is a starting point that routeChannels sets again for the actual layout.
    engine.bindOutput (0, leftOutput, 0);
    engine.bindOutput (1, rightOutput, 0);

    // Nodes first, since the wires refer to them by id.
    addNodes();
    connectNodes();
    // The lines live as long as the voice chains set up above: looked up
    // once here rather than by id in every block's blow-up scan.
    for (const auto chain : { left, right })
        delayLines[chain] = engine.getModule (chain, delayLine);

    // Needs the tapeNoise node, so it cannot move above addNodes.
    handOverNoise (noise);
    const DelayConfiguration maximumDelay { DelayConfiguration::maximumDelay, maximumDelayMs };
    // Feedback goes past 100 %, where the loop self-oscillates by design:
    // saturating what the line writes holds it like tape, within ±4,
    // while anything quieter than ±2 passes untouched.
    const DelayConfiguration saturation { DelayConfiguration::saturateWrites, 1 };
    for (const auto chain : { left, right })
    {
        // Configuration names one chain at a time, unlike the messages, which address a voice node
        // once for both channels.
        engine.configureModule (chain, delayLine, &maximumDelay);
        engine.configureModule (chain, delayLine, &saturation);
    }

    postInitialMessages (legacySync);
    engine.enableProcessing();
}

void EchoPatch::addNodes()
{
    for (const auto& node : laterNodes)
        engine.addModule (node.type, node.chain, node.id);
}

// Connects at once instead of posting, so it belongs to the time before processing is enabled.
void EchoPatch::connectNodes()
{
    for (const auto& wire : wires)
        engine.connect (wire.sourceChain, wire.source, wire.sourceOutput, wire.chain, wire.destination, wire.input);
}

// The player gets the sample and the address of its base level, not copies, and neither is owned
// here. The caller has to keep the sample alive as long as the player may read it.
void EchoPatch::handOverNoise (const InMemorySample* noise)
{
    // The engine returns a general Module, hence the cast. If the node is absent or of another
    // type, nothing is handed over.
    if (auto* player = dynamic_cast<TapeNoise*> (engine.getModule (global, tapeNoise)))
        player->setSample (noise, noise != nullptr ? &noise->getBaseLevel() : nullptr);
}

// Sets modes, times and fixed operands, all at offset 0. Where an arithmetic node has one wired
// input, the value posted here is the other operand, so a change to the wires table may need a
// change here too.
void EchoPatch::postInitialMessages (bool legacySync)
{
    // Flutter can push a short delay below zero, for instance at the start of a reverse period
    // where the phase is near 0. The lower bound keeps the read position from running ahead of
    // what has been written.
    postGlobal (0, boundedDelayMs, makeMinimumMessage (0.0f));
    postGlobal (0, boundedDelayMs, makeMaximumMessage (17999.0f));
    for (const auto& glide : glides)
    {
        // Both directions get the same time, so a control turned up and back down moves
        // symmetrically.
        postGlobal (0, glide.node, makeRiseTimeMessage (glide.milliseconds));
        postGlobal (0, glide.node, makeFallTimeMessage (glide.milliseconds));
    }
    postGlobal (0, sixteenthMs, makeSmoothingTimeMessage (0.0025f));
    if (! legacySync)
        postGlobal (0, tempoPhasor, makeTempoSyncModeMessage (1));
    // Both filters are the same module type; the mode alone makes one a high-pass and the other a
    // low-pass.
    postVoice (0, highpass, makeFilterModeMessage (1));
    postVoice (0, lowpass, makeFilterModeMessage (0));
    postGlobal (0, lowpassCutoff, makeValueMessage (1.0f));
    // One slow cycle lasts about 14.3 s, one fast cycle about 130 ms.
    postGlobal (0, slowFlutterRate, makeValueMessage (0.07f));
    postGlobal (0, fastFlutterRate, makeValueMessage (7.67f));
    postGlobal (0, slowFlutterSine, makeShapeMessage (1));
    postGlobal (0, fastFlutterSine, makeShapeMessage (1));
    // The fade length in samples. Take a 500 ms period at 48 kHz: 24000 samples, so phaseIncrement
    // is 1/24000 and fadeSpan 1000/24000 = 0.0417 of the period.
    postGlobal (0, fadeSpan, makeValueMessage (1000.0f));
    // The inverse of the fade length, and it has to change together with it. In the same example
    // the slope is 0.001 * 24000 = 24, so 500 samples into the period the ramp is 0.0208 * 24 =
    // 0.5, and it reaches 1 after 1000 samples.
    postGlobal (0, fadeSlope, makeValueMessage (0.001f));
    postGlobal (0, unity, makeValueMessage (1.0f));
    postGlobal (0, inFadeIn, makeCompareModeMessage (2));
    postGlobal (0, inFadeOut, makeCompareModeMessage (3));
    // Gives 1 - fadeSpan, in the example 0.9583, the phase at which the fade out begins.
    postGlobal (0, fadeOutStart, makeValueMessage (1.0f));
    // Gives 1 - phase, so that the fade out uses the same slope as the fade in, running down to 0
    // at the end of the period.
    postGlobal (0, phaseRemaining, makeValueMessage (1.0f));
    // Reading backwards needs a delay that grows by 2 ms per ms. With Delay at 500 ms the phase
    // runs from 0 to 1 in 500 ms while the delay time runs from 0 to 1000 ms: the write position
    // moves on by 1, the distance grows by 2, and the read position moves by -1.
    postGlobal (0, doubleFreeDelayMs, makeValueMessage (2.0f));
    postGlobal (0, dipEnvelope, makeAttackMessage (8.0f));
    postGlobal (0, dipEnvelope, makeDecayMessage (8.0f));
    // With no sustain the envelope falls back to zero by itself, so the switches post a gate on
    // and never a gate off.
    postGlobal (0, dipEnvelope, makeSustainMessage (0.0f));
    postGlobal (0, dipEnvelope, makeReleaseMessage (8.0f));
    // Turns the envelope upside down: 1 - envelope leaves the gain at 1 at rest and takes it down
    // to 0 at the peak.
    postGlobal (0, dipGain, makeValueMessage (1.0f));
    // Milliseconds to a rate: a delay of 500 ms gives 1000 / 500 = 2 Hz, one phase cycle per delay
    // time.
    postGlobal (0, freeRate, makeValueMessage (1000.0f));
    postGlobal (0, quietTapeNoise, makeValueMessage (0.001f));
    postGlobal (0, outputGain, makeValueMessage (0.0f));
    // The message goes to the destination node. Its arguments are the source's chain, node and
    // output, then the input to be wired, here input 0.
    postGlobal (0, outputGain, makeConnectMessage (global, volumeGain, 0, 0));
}

// Takes the value after the engine mapping, not the normalised one. Continuous controls set the
// target of a node, while the switches re-wire inputs. Since those inputs may have no other
// source, each parameter has to be sent once before the first block.
void EchoPatch::updateParameter (int offset, int index, float value)
{
    // Truncates, so anything strictly between -1 and 1 counts as off.
    const auto on = static_cast<int> (value) != 0;
    switch (index)
    {
        case echolith::noise: postGlobal (offset, noiseLevel, makeValueMessage (value)); break;
        case echolith::delay: postGlobal (offset, delayMs, makeValueMessage (value)); break;
        case echolith::feedback: postGlobal (offset, feedbackAmount, makeValueMessage (value)); break;
        case echolith::highpass: postGlobal (offset, highpassCutoff, makeValueMessage (value)); break;
        // Runs from -0.5 for dry to 0.5 for wet, not from 0 to 1.
        case echolith::mix: postGlobal (offset, mixAmount, makeValueMessage (value)); break;
        case echolith::volume: postGlobal (offset, volumeGain, makeValueMessage (value)); break;
        case echolith::flutter: postGlobal (offset, flutterAmount, makeValueMessage (value)); break;

        case echolith::tempoSync:
        {
            // Phase and increment must come from the same phasor, or the fade window would no
            // longer fit the period it covers.
            const auto phasor = on ? tempoPhasor : freePhasor;
            // These four connections share one offset, so the delay time, the phase and the window
            // change over at the same sample.
            postGlobal (offset, delaySource, makeConnectMessage (global, on ? syncedDelayMs : delayMs, 0, 0));
            postGlobal (offset, reversePhase, makeConnectMessage (global, phasor, 0, 0));
            postGlobal (offset, phaseIncrement, makeConnectMessage (global, phasor, 1, 0));
            postGlobal (offset, reverseDelayMs,
                        makeConnectMessage (global, on ? doubleSyncedDelayMs : doubleFreeDelayMs, 0, 1));
            // Covers the jump that the change causes in reverse playback. The dip acts on
            // reverseWet alone; the forward signal does not pass through it.
            postGlobal (offset, dipEnvelope, makeGateMessage (true));
            break;
        }

        case echolith::syncRate:
        {
            // Limits the step before it is used as a table index. The fraction is dropped, not
            // rounded.
            const auto step = juce::jlimit (0, kNumSyncRates - 1, static_cast<int> (value));
            const auto& rate = kSyncRates[(size_t) step];
            postGlobal (offset, tempoPhasor, makeTempoNumeratorMessage (rate.numerator));
            postGlobal (offset, tempoPhasor, makeTempoDenominatorMessage (rate.denominator));
            // A rate of 4 sixteenths at 120 BPM, where a sixteenth lasts 125 ms, gives a delay of
            // 500 ms and a reverse span of 1000 ms. The values are posted even with tempo sync
            // off, so they are in place when it is switched on.
            postGlobal (offset, syncedSixteenths, makeValueMessage (rate.sixteenths));
            postGlobal (offset, doubleSyncedSixteenths, makeValueMessage (2.0f * rate.sixteenths));
            postGlobal (offset, dipEnvelope, makeGateMessage (true));
            break;
        }

        case echolith::reverse:
        {
            const auto& depths = on ? reverseDepths : forwardDepths;
            // Changes just the wet side of the blend, in both channels. The feedback node still
            // reads the delay line itself, so the window and the dip shape what is heard but not
            // what goes round the loop.
            postVoice (offset, dryWet, makeConnectMessage (everyVoice, on ? reverseWet : delayLine, 0, 1));
            // In reverse the delay time is the growing ramp from reverseDelayMs; otherwise it is
            // the plain time. Flutter is added after this choice and so works in both directions.
            postGlobal (offset, flutteredDelayMs, makeConnectMessage (global, on ? reverseDelayMs : delaySource, 0, 0));
            postGlobal (offset, slowFlutter, makeValueMessage (depths.slow));
            postGlobal (offset, fastFlutter, makeValueMessage (depths.fast));
            // Retriggers the dip at the same offset as the re-wiring, since the read position can
            // jump here.
            postGlobal (offset, dipEnvelope, makeGateMessage (true));
            break;
        }

        default: break;
    }
}

// Runs again for each new layout, so it sets all its connections and the second output binding in
// full: whatever a mono layout changed is put back by the next stereo one.
void EchoPatch::routeChannels (int numInputs, int numOutputs)
{
    const auto monoIn = numInputs == 1 && (numOutputs == 1 || numOutputs == 2);
    const auto monoOnly = numInputs == 1 && numOutputs == 1;

    // With one input there is no second dry signal. For mono to stereo, both delay lines are fed
    // from leftDry.
    const auto rightSource = monoIn ? leftDry : rightDry;
    // The dry signal goes to two places, into the loop and to the dry side of the blend. Both must
    // use the same source, or the echo would belong to a different signal than the one it
    // accompanies.
    engine.connect (global, leftDry, 0, left, delayInput, 0);
    engine.connect (global, leftDry, 0, left, dryWet, 0);
    engine.connect (global, rightSource, 0, right, delayInput, 0);
    engine.connect (global, rightSource, 0, right, dryWet, 0);
    // The host reads the output gains' own buffers. A mono output's second
    // channel is never written; bound to the left one, it keeps nothing of
    // the right channel running.
    engine.bindOutput (1, monoOnly ? leftOutput : rightOutput, 0);
    engine.connect (output, leftOutput, 0, output, leftMeter, 0);
    // For a mono layout both meters show the left channel, so the right one does not stand still.
    engine.connect (output, monoOnly ? leftOutput : rightOutput, 0, output, rightMeter, 0);
}

void EchoPatch::postReset()
{
    engine.resetAllModules();
    // These five form the loop: delayInput, highpass, lowpass, delayLine, feedback and back to
    // delayInput. In a loop some node has to read what another left behind in the previous round,
    // so a remaining value that is not finite would feed itself in again.
    for (const auto node : { delayLine, feedback, delayInput, highpass, lowpass })
    {
        auto message = EngineMessage (EngineMessage::ClearOutputs);
        postVoice (0, node, message);
    }
}

bool EchoPatch::blockHasBlownUp (const float* const* channels, int numChannels, int numSamples) const noexcept
{
    // Every slice writes from the start of the buffer, so a block reaches no
    // further than its length; what lies beyond was written by an earlier,
    // longer block and scanned after it (and cleared, had it blown up).
    const auto written = (size_t) juce::jlimit (0, engine::maxSliceLength, numSamples);
    // Room for two host channels and the two delay lines. The channel count is checked before host
    // channels are added, and wider buffers are scanned on their own.
    const float* buffers[maxScannedChannels + std::size (delayLines)];
    size_t numBuffers = 0;
    // One scan of everything costs far less than one per kind of buffer, but
    // it takes one length: the host's channels join it when theirs is the same.
    if (numChannels <= maxScannedChannels && (size_t) numSamples == written)
        for (int channel = 0; channel < numChannels; ++channel)
            buffers[numBuffers++] = channels[channel];
    else if (anyNonFinite (channels, (size_t) numChannels, (size_t) numSamples))
        return true;
    // The pointers are null until build has looked them up, and null ones are skipped.
    for (const auto* line : delayLines)
        if (line != nullptr)
            buffers[numBuffers++] = line->getOutputBuffer (0);
    return anyNonFinite (buffers, numBuffers, written);
}

// The message is taken by value, so stamping the offset leaves the caller's copy alone.
void EchoPatch::post (int offset, EngineMessage message)
{
    message.setSampleOffset (offset);
    queue.post (message);
}

void EchoPatch::postGlobal (int offset, int node, EngineMessage message)
{
    post (offset, message.toGlobalModule (node));
}

// Takes no chain: a single call sets the node for the left and the right channel.
void EchoPatch::postVoice (int offset, int node, EngineMessage message)
{
    post (offset, message.toVoiceModule (node));
}
