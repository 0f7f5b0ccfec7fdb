/*
 * Passes each engine call on to the implementation object that the constructor creates, so that
 * clients of the header need not see chains, modules or bindings. Arguments go through unchanged
 * and no check, lock or state is added here: refusals, return values and ordering rules come from
 * the implementation. The patch is built first, then enableProcessing lets process render. Only
 * the version string is answered without the implementation.
 */
#include "engine/AudioEngine.h"

#include "engine/AudioEngineImpl.h"

AudioEngine::AudioEngine()
    : impl (std::make_unique<AudioEngineImpl>())
{
}

// Defaulted here and not in the header, where AudioEngineImpl is only declared: destroying the
// unique_ptr needs the complete type.
AudioEngine::~AudioEngine() = default;

void AudioEngine::setVoiceManager (VoiceManager* manager)
{
    impl->setVoiceManager (manager);
}

void AudioEngine::process (const float* const* inputs, float* const* outputs, int numSamples,
                           const EngineMessage* messages, int numMessages, bool addToOutputs) noexcept
{
    // Messages are queued even while processing is disabled; in that case nothing is rendered and
    // the output buffers keep their content.
    impl->process (inputs, outputs, numSamples, messages, numMessages, addToOutputs);
}

void AudioEngine::enableProcessing() noexcept
{
    impl->enableProcessing();
}
void AudioEngine::disableProcessing() noexcept
{
    impl->disableProcessing();
}
void AudioEngine::setTempo (float bpm) noexcept
{
    impl->setTempo (bpm);
}
void AudioEngine::setTimeSignature (int numerator, int denominator) noexcept
{
    impl->setTimeSignature (numerator, denominator);
}
void AudioEngine::setPlayState (bool playing, bool recording) noexcept
{
    impl->setPlayState (playing, recording);
}
void AudioEngine::setPpqPosition (double position) noexcept
{
    impl->setPpqPosition (position);
}
void AudioEngine::setLoop (bool looping, double start, double end) noexcept
{
    impl->setLoop (looping, start, end);
}
void AudioEngine::enableInput (int channel, bool enabled) noexcept
{
    impl->enableInput (channel, enabled);
}
void AudioEngine::enableOutput (int channel, bool enabled) noexcept
{
    impl->enableOutput (channel, enabled);
}
void AudioEngine::releaseAllVoices() noexcept
{
    impl->releaseAllVoices();
}
// The pointer is borrowed: the chain owns the module, so it dangles once the module is removed or,
// for a voice chain, once setVoiceManager replaces the chains.
Module* AudioEngine::getModule (int chain, int moduleId) const noexcept
{
    return impl->getModule (chain, moduleId);
}
void* AudioEngine::getMeterData (int chain, int moduleId) const noexcept
{
    return impl->getMeterData (chain, moduleId);
}
int AudioEngine::getActiveVoiceCount() const noexcept
{
    return impl->getActiveVoiceCount();
}
void AudioEngine::setSliceListener (SliceListener* listener) noexcept
{
    impl->setSliceListener (listener);
}
void AudioEngine::setSampleRate (float sampleRate)
{
    impl->setSampleRate (sampleRate);
}

void AudioEngine::registerModuleType (int typeId, ModuleRegistry::Factory factory)
{
    // The factory came by value, so moving it on saves a second copy.
    impl->registerModuleType (typeId, std::move (factory));
}

int AudioEngine::addModule (int typeId, int chain, int moduleId)
{
    return impl->addModule (typeId, chain, moduleId);
}

void AudioEngine::connect (int sourceChain, int sourceModule, int sourceOutput, int destinationChain,
                           int destinationModule, int destinationInput)
{
    impl->connect (sourceChain, sourceModule, sourceOutput, destinationChain, destinationModule, destinationInput);
}

int AudioEngine::configureModule (int chain, int moduleId, const void* record)
{
    return impl->configureModule (chain, moduleId, record);
}

void AudioEngine::setPrivateOutputBuffer (int moduleId, int output)
{
    impl->setPrivateOutputBuffer (moduleId, output);
}
bool AudioEngine::setNumInputs (int n)
{
    // The implementation answers true whatever the count, as it does for setNumOutputs.
    return impl->setNumInputs (n);
}
bool AudioEngine::setNumOutputs (int n)
{
    return impl->setNumOutputs (n);
}
int AudioEngine::getNumInputs() const noexcept
{
    return impl->getNumInputs();
}
int AudioEngine::getNumOutputs() const noexcept
{
    return impl->getNumOutputs();
}
void AudioEngine::bindInput (int channel, int moduleId, int output)
{
    impl->bindInput (channel, moduleId, output);
}
void AudioEngine::bindOutput (int channel, int moduleId, int output)
{
    impl->bindOutput (channel, moduleId, output);
}
void AudioEngine::linkChains (int chain, int linkedChain)
{
    impl->linkChains (chain, linkedChain);
}
void AudioEngine::setPitchToFrequency (PitchToFrequencyFunction function)
{
    impl->setPitchToFrequency (function);
}
void AudioEngine::resetAllModules() noexcept
{
    impl->resetAllModules();
}

// Static, so a caller can ask before any engine exists.
const char* AudioEngine::getVersionString() noexcept
{
    return "2.0.5";
}
