#pragma once

#include "engine/BufferPool.h"
#include "engine/Chain.h"
#include "engine/EngineMessage.h"
#include "engine/EngineTransport.h"
#include "engine/HostBindings.h"
#include "engine/MessageRouter.h"
#include "engine/ModuleRegistry.h"
#include "engine/PendingMessageList.h"
#include "engine/PitchToFrequency.h"

#include <atomic>
#include <memory>
#include <vector>

class SliceListener;
class VoiceManager;

// The engine object behind AudioEngine: chains, registry, buffer pool, host
// bindings, transport and the pending messages, plus the services modules
// call while rendering.
//
// Threads: the patch is built on one thread before processing is enabled;
// after that everything here belongs to the audio thread (inside process),
// except that the message thread may read module pointers (which no longer
// change), the voice count (atomic per voice) and toggle processingEnabled,
// which is therefore atomic.
class AudioEngineImpl
{
public:
    static_assert (std::atomic<bool>::is_always_lock_free, "processingEnabled is read without a lock");

    struct ModuleRef
    {
        int chainIndex;
        int moduleId;
        Module* module;
    };

    AudioEngineImpl();
    ~AudioEngineImpl();

    AudioEngineImpl (const AudioEngineImpl&) = delete;
    AudioEngineImpl& operator= (const AudioEngineImpl&) = delete;

    // Patch building.
    void setVoiceManager (VoiceManager* manager);
    void registerModuleType (int typeId, ModuleRegistry::Factory factory);
    int addModule (int typeId, int chain, int moduleId);
    void connect (int sourceChain, int sourceModule, int sourceOutput, int destinationChain, int destinationModule,
                  int destinationInput);
    int configureModule (int chain, int moduleId, const void* record);
    void setPrivateOutputBuffer (int moduleId, int output);
    bool setNumInputs (int n);
    bool setNumOutputs (int n);
    int getNumInputs() const noexcept { return inputBindings.getCount(); }
    int getNumOutputs() const noexcept { return outputBindings.getCount(); }
    void bindInput (int channel, int moduleId, int output);
    void bindOutput (int channel, int moduleId, int output);
    void enableInput (int channel, bool enabled) noexcept { inputBindings.enable (channel, enabled); }
    void enableOutput (int channel, bool enabled) noexcept { outputBindings.enable (channel, enabled); }
    int getOutputBindingModule (int channel) const noexcept;
    void linkChains (int chain, int linkedChain);
    void setPitchToFrequency (PitchToFrequencyFunction function) noexcept { pitchFunction = function; }
    bool removeModule (int chain, int moduleId);

    // Rendering.
    void process (const float* const* inputs, float* const* outputs, int numSamples, const EngineMessage* messages,
                  int numMessages, bool addToOutputs) noexcept;
    void dispatchMessage (const EngineMessage& message) noexcept;
    // False (and nothing changed) when the destination does not exist.
    bool connectInput (int sourceChain, int sourceModule, int sourceOutput, int destinationChain, int destinationModule,
                       int destinationInput) noexcept;
    void enableProcessing() noexcept { processingEnabled.store (true); }
    void disableProcessing() noexcept { processingEnabled.store (false); }
    bool isProcessingEnabled() const noexcept { return processingEnabled.load(); }
    void resetAllModules() noexcept { resetAllPending = true; }
    void releaseAllVoices() noexcept { releaseAllVoicesPending = true; }
    void setSliceListener (SliceListener* listener) noexcept { sliceListener = listener; }
    void setSampleRate (float rate);

    void setTempo (float bpm) noexcept { transport.tempo = bpm > 0.0f ? bpm : 120.0f; }
    void setTimeSignature (int numerator, int denominator) noexcept;
    void setPlayState (bool playing, bool recording) noexcept;
    void setPpqPosition (double position) noexcept { transport.ppqPosition = position; }
    void setLoop (bool looping, double loopStart, double loopEnd) noexcept;

    // Lookups: null when the chain or module does not exist.
    Chain* getChain (int index) const noexcept;
    Module* getModule (int chain, int moduleId) const noexcept;
    void* getMeterData (int chain, int moduleId) const noexcept;
    int getActiveVoiceCount() const noexcept;
    int getNumVoiceChains() const noexcept { return static_cast<int> (voiceChains.size()); }
    int getPendingMessageCount() const noexcept { return pendingMessages.size(); }

    // Services to modules.
    float getSampleRate() const noexcept { return sampleRate; }
    int getSliceLength() const noexcept { return sliceLength; }
    int getBlockSize() const noexcept { return blockSize; }
    int getControlInterval() const noexcept { return controlInterval; }
    const float* getZeroBuffer() const noexcept { return zeroBuffer; }
    const EngineTransport& getTransport() const noexcept { return transport; }
    PitchToFrequencyFunction getPitchToFrequency() const noexcept { return pitchFunction; }
    VoiceManager* getVoiceManager() const noexcept { return voiceManager; }
    void voiceReleased (int chainIndex) noexcept;
    void releaseVoiceIfFinished (int chainIndex) noexcept;

    // Used by modules and chains.
    float* acquireBuffer (int moduleId, int output) { return bufferPool.acquire (moduleId, output); }
    void releaseBuffer (int moduleId, int output, float* buffer) noexcept;
    bool isBufferShared (const float* buffer) const noexcept { return bufferPool.isShared (buffer); }
    bool isInitialOrderPending() const noexcept { return initialOrderPending; }
    void setRebuildPending() noexcept { rebuildPending = true; }
    // A chain must be ordered afresh: the chains' orders are looked at before
    // the next slice, and before every slice while one is still not ordered.
    void chainNeedsOrder() noexcept { ordersPending = true; }

private:
    Chain& chainOrThrow (int index) const;
    Module* createModule (int typeId, Chain& chain, int moduleId);
    void checkCanAdd (int typeId, const Chain& chain, int moduleId) const;
    void rebuildActivation() noexcept;
    void dropIdleBlockEnds() noexcept;
    bool isLinkedVoiceChain (int index) const noexcept;
    void pairVoiceChains() noexcept;
    void orderChains() noexcept;
    int dispatchMessagesAt (int start, int length, int& next) noexcept;
    void renderVoiceChains (int length) noexcept;
    void renderSlices (const float* const* inputs, float* const* outputs, int numSamples, bool addToOutputs) noexcept;
    template <class Function>
    void forEachChain (Function&& function) noexcept;

    // Declared first so that it outlives the chains: modules return their
    // buffers to it when the chains destroy them.
    BufferPool bufferPool;
    VoiceManager* voiceManager = nullptr;
    std::unique_ptr<Chain> globalChain;
    std::unique_ptr<Chain> outputChain;
    std::vector<std::unique_ptr<Chain>> voiceChains;
    ModuleRegistry registry;
    HostBindings outputBindings;
    HostBindings inputBindings;
    PitchToFrequencyFunction pitchFunction = pitchToFrequency;
    std::atomic<bool> processingEnabled { false };
    float sampleRate = 0.0f;
    EngineTransport transport;
    int controlInterval = 0;
    float* zeroBuffer = nullptr;
    bool initialOrderPending = true;
    bool resetAllPending = false;
    std::vector<ModuleRef> blockModules;
    // The block modules whose endBlock does something, as far as the ends
    // called so far tell.
    std::vector<ModuleRef> blockEndModules;
    bool blockEndsKnown = true;
    std::vector<ModuleRef> sampleRateModules;
    std::vector<ModuleRef> sinkModules;
    bool rebuildPending = true;
    bool ordersPending = true;
    bool releaseAllVoicesPending = false;
    MessageRouter router { *this };
    int blockSize = 0;
    int sliceLength = 0;
    SliceListener* sliceListener = nullptr;
    int lastModuleId = 20000;
    PendingMessageList pendingMessages;
};
