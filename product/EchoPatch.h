#pragma once

#include "engine/EngineMessage.h"

#include <memory>

class AudioEngine;
class EngineMessageQueue;
class InMemorySample;
class Module;
class VoiceManager_Unmanaged;

namespace echopatch
{
// The echo patch's nodes, named for what they compute, under their module
// ids in the engine. Global nodes unless marked voice (one per voice
// chain, 0 left and 1 right) or output.
enum Node : int
{
    lowpassCutoff = 2,     // constant 1
    slowFlutterRate = 3,   // Hz
    fastFlutterRate = 4,   // Hz
    noiseLevel = 5,        // Noise, gliding
    flutterAmount = 6,     // Flutter, gliding
    delayMs = 7,           // Delay, gliding
    mixAmount = 8,         // Mix, gliding
    feedbackAmount = 9,    // Feedback, gliding
    highpassCutoff = 10,   // Highpass, gliding
    syncedSixteenths = 11, // synced note length, gliding
    volumeGain = 12,       // Volume, gliding
    delaySource = 13,      // free or synced delay time
    reversePhase = 14,     // 0..1 once per delay period
    phaseIncrement = 15,   // of the reverse phase, per sample
    leftInput = 16,        // host input 0
    rightInput = 17,       // host input 1
    leftDry = 18,          // input plus tape noise
    rightDry = 19,
    transport = 20,   // output 1: a sixteenth note in ms
    sixteenthMs = 21, // smoothed
    freeRate = 22,    // 1000 / delay, Hz
    freePhasor = 23,
    tempoPhasor = 24,
    syncedDelayMs = 25,
    doubleSyncedSixteenths = 26,
    doubleSyncedDelayMs = 27,
    doubleFreeDelayMs = 28,
    reverseDelayMs = 29, // phase times twice the delay
    flutteredDelayMs = 30,
    boundedDelayMs = 31, // what the delay lines read
    slowFlutterPhase = 32,
    fastFlutterPhase = 33,
    slowFlutterSine = 34,
    fastFlutterSine = 35,
    slowFlutter = 36, // sine times its depth, ms
    fastFlutter = 37,
    flutterSum = 38,
    flutterMs = 39,  // times the Flutter amount
    delayLine = 40,  // voice
    dryWet = 41,     // voice: the Mix crossfade
    delayInput = 42, // voice: dry plus feedback
    feedback = 43,   // voice: delay output times Feedback
    highpass = 44,   // voice
    lowpass = 45,    // voice
    tapeNoise = 46,  // the looped sample
    quietTapeNoise = 47,
    noise = 48,    // at the Noise level
    fadeSpan = 49, // phase covered in 1000 samples
    fadeOutStart = 50,
    fadeSlope = 51,
    inFadeIn = 52,  // first 1000 samples of a period
    inFadeOut = 53, // last 1000 samples of a period
    unity = 54,
    fadeInRamp = 55,
    fadeOutRamp = 56,
    reverseWindow = 57,
    fadeOutOrUnity = 58,
    phaseRemaining = 59,
    reverseWet = 60,  // voice: windowed delay output
    dipEnvelope = 61, // gated by every switch
    dipGain = 62,
    dippedWindow = 63,
    leftOutput = 64,  // output: times the output gain, to the host
    rightOutput = 65, // output
    leftMeter = 68,   // output: the panel's meters
    rightMeter = 69,  // output
    outputGain = 75,  // passes Volume
};
} // namespace echopatch

// The tape echo's one fixed patch of unit generators, and the messages that
// steer it. Each host channel gets tape noise added; per channel that dry
// signal and the feedback run through a high-pass and a low-pass filter into
// a delay line; the wet signal is the delay output, or the same line read
// backwards under a fade window; a crossfade by Mix blends dry and wet,
// Volume scales the result, which goes to the host and to two meters.
//
// Threads: built once on the message thread before processing is enabled.
// updateParameter and postReset only post into the lock-free queue and may
// run on any thread that changes parameters, the audio thread included.
// routeChannels connects directly and runs under the processor's callback
// lock, so no block renders meanwhile.
class EchoPatch
{
public:
    EchoPatch (AudioEngine& engine, EngineMessageQueue& queue);
    ~EchoPatch();

    // noise may be null: the tape noise then stays silent. legacySync keeps
    // the tempo phasor free-running instead of following the host position.
    void build (const InMemorySample* noise, bool legacySync);

    void updateParameter (int sampleOffset, int index, float engineValue);
    void routeChannels (int numInputs, int numOutputs);
    void postReset();

    // True when the host's channels or a delay line's output of the last
    // block of numSamples hold a value that is not finite: the block must not
    // reach the host, and the loop has blown up and must be cleared.
    bool blockHasBlownUp (const float* const* channels, int numChannels, int numSamples) const noexcept;

private:
    void post (int sampleOffset, EngineMessage message);
    void postGlobal (int sampleOffset, int node, EngineMessage message);
    void postVoice (int sampleOffset, int node, EngineMessage message);
    void addNodes();
    void connectNodes();
    void postInitialMessages (bool legacySync);
    void handOverNoise (const InMemorySample* noise);

    AudioEngine& engine;
    EngineMessageQueue& queue;
    std::unique_ptr<VoiceManager_Unmanaged> voices;
    // The left and right delay lines, once built.
    const Module* delayLines[2] = {};
    // As many as the bus layouts the plug-in accepts carry.
    static constexpr int maxScannedChannels = 2;
};
