#pragma once

#include "engine/EngineMessage.h"
#include "engine/ModuleRegistry.h"
#include "engine/PitchToFrequency.h"

#include <memory>
#include <vector>

class AudioEngineImpl;
class Module;
class SliceListener;
class VoiceManager;

// The handle through which the framework and the product reach the engine.
// It owns exactly one AudioEngineImpl and forwards every call to it.
//
// Threads: the patch (voice manager, module types, modules, connections,
// configuration, private outputs, bindings, links, pitch function) is built
// on one thread before enableProcessing; from then on it changes only
// through EngineMessages handed to process on the audio thread. setSampleRate
// and the enable operations come from the host's prepare call, the transport
// setters and process from the audio thread. getModule, getMeterData,
// getActiveVoiceCount and getVersionString may be read from the message
// thread at any time.
//
// Patch operations refuse bad addresses with an exception and change
// nothing: std::out_of_range for a chain or module id that does not exist or
// lies outside 0..255, std::length_error for a full chain,
// std::invalid_argument for a type id without a factory. std::bad_alloc
// passes through.
class AudioEngine
{
public:
    AudioEngine();
    ~AudioEngine();

    AudioEngine (const AudioEngine&) = delete;
    AudioEngine& operator= (const AudioEngine&) = delete;

    AudioEngineImpl* getImpl() noexcept { return impl.get(); }

    // Not owned; must outlive the engine's use of it. Replaces the voice
    // chains and their modules, so it comes before any voice module is added.
    void setVoiceManager (VoiceManager* manager);

    // inputs[i] feeds input binding i, outputs[i] receives output binding i.
    // messages are copied; offsets count from the block start.
    void process (const float* const* inputs, float* const* outputs, int numSamples, const EngineMessage* messages,
                  int numMessages, bool addToOutputs) noexcept;
    void process (const float* const* inputs, float* const* outputs, int numSamples,
                  const std::vector<EngineMessage>& messages, bool addToOutputs) noexcept
    {
        process (inputs, outputs, numSamples, messages.data(), static_cast<int> (messages.size()), addToOutputs);
    }

    void enableProcessing() noexcept;
    void disableProcessing() noexcept;

    void setTempo (float bpm) noexcept;
    void setTimeSignature (int numerator, int denominator) noexcept;
    void setPlayState (bool playing, bool recording) noexcept;
    void setPpqPosition (double position) noexcept;
    void setLoop (bool looping, double loopStart, double loopEnd) noexcept;

    // Channels without a binding row are ignored.
    void enableInput (int channel, bool enabled) noexcept;
    void enableOutput (int channel, bool enabled) noexcept;
    void releaseAllVoices() noexcept;

    // Null when the chain or the slot does not exist.
    Module* getModule (int chain, int moduleId) const noexcept;
    void* getMeterData (int chain, int moduleId) const noexcept;
    int getActiveVoiceCount() const noexcept;

    void setSliceListener (SliceListener* listener) noexcept;
    void setSampleRate (float sampleRate);

    void registerModuleType (int typeId, ModuleRegistry::Factory factory);
    // moduleId -1 takes the next automatic id, counted up from 20000; since
    // a chain only has ids 0..255 such a request is refused.
    int addModule (int typeId, int chain, int moduleId = -1);
    void connect (int sourceChain, int sourceModule, int sourceOutput, int destinationChain, int destinationModule,
                  int destinationInput);
    int configureModule (int chain, int moduleId, const void* record);
    void setPrivateOutputBuffer (int moduleId, int output);

    bool setNumInputs (int n);
    bool setNumOutputs (int n);
    int getNumInputs() const noexcept;
    int getNumOutputs() const noexcept;
    void bindInput (int channel, int moduleId, int output);
    void bindOutput (int channel, int moduleId, int output);
    // Link before adding the chains' modules: modules added to linked voice
    // chains get output buffers of their own, which lets the two chains
    // render in step.
    void linkChains (int chain, int linkedChain);
    void setPitchToFrequency (PitchToFrequencyFunction function);
    void resetAllModules() noexcept;

    static const char* getVersionString() noexcept;

private:
    std::unique_ptr<AudioEngineImpl> impl;
};
