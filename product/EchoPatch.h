#pragma once

#include "engine/EngineMessage.h"

#include <memory>

class AudioEngine;
class EngineMessageQueue;
class InMemorySample;
class VoiceManager_Unmanaged;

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
    // Global nodes the panel and the tests read.
    static constexpr int tapeNoiseNode = 46;
    static constexpr int leftMeterNode = 68;
    static constexpr int rightMeterNode = 69;
    static constexpr int delayNode = 40;

    EchoPatch (AudioEngine& engine, EngineMessageQueue& queue);
    ~EchoPatch();

    // noise may be null: the tape noise then stays silent. legacySync keeps
    // the tempo phasor free-running instead of following the host position.
    void build (const InMemorySample* noise, bool legacySync);

    void updateParameter (int sampleOffset, int index, float engineValue);
    void routeChannels (int numInputs, int numOutputs);
    void postReset();

    // True when a delay line's latest output holds a value that is not
    // finite: the loop has blown up and must be cleared.
    bool loopHasBlownUp() const noexcept;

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
};
