// The audio side of PluginCore: prepare, release, reset, block processing
// and the host's per-index parameter view.
#include "framework/core/processor/PluginCore.h"

#include "framework/core/midi/MIDIPresetLoaderThread.h"
#include "framework/core/processor/StateChangeQueue.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

void PluginCore::prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    preparedBlockSize = maximumExpectedSamplesPerBlock;
    sampleRate = static_cast<float> (newSampleRate);

    const juce::ScopedLock lock (getCallbackLock());
    engine->setSampleRate (sampleRate);

    const auto ins = getTotalNumInputChannels();
    const auto outs = getTotalNumOutputChannels();
    if (ins != lastNumInputs || outs != lastNumOutputs)
    {
        lastNumInputs = ins;
        lastNumOutputs = outs;
        channelLayoutChanged (ins, outs);
    }

    for (int i = 0; i < engine->getNumInputs(); ++i)
        engine->enableInput (i, i < ins);
    for (int i = 0; i < engine->getNumOutputs(); ++i)
        engine->enableOutput (i, i < outs);

    audioStatus.prepared.store (true);
    audioStatus.sampleRate.store (sampleRate);
    audioStatus.numInputs.store (ins);
    audioStatus.numOutputs.store (outs);
    std::atomic_thread_fence (std::memory_order_seq_cst);

    prepareDsp (newSampleRate, maximumExpectedSamplesPerBlock);
}

void PluginCore::releaseResources()
{
    audioStatus.prepared.store (false);
    std::atomic_thread_fence (std::memory_order_seq_cst);

    const juce::ScopedLock lock (getCallbackLock());
    releaseDsp();
}

void PluginCore::reset()
{
    const juce::ScopedLock lock (getCallbackLock());
    resetDsp();
}

void PluginCore::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const auto start = juce::Time::getHighResolutionTicks();

    // The buffer's own test is a call into the library, once a block.
    const auto hasMidi = ! midi.data.isEmpty();
    if (hasMidi)
        midiInputReceived();

    const auto programChanges = handlesProgramChanges();
    if (programChanges && programLoader->isThreadRunning())
        queueProgramChanges (midi);

    if (isSuspended() || (programChanges && programLoader->isLoading()))
    {
        // The messages wait in blockMessages for the next chunk that renders.
        messageQueue->drain (blockMessages);
        cpuLoadState = 0.0f;
        publishCpuLoad (0.0f);
        return;
    }

    const auto numSamples = buffer.getNumSamples();
    auto* hostPlayHead = juce::AudioProcessor::getPlayHead();
    const auto learn = supportsMidiLearn();
    auto* const butler = learn ? midiButler.get() : nullptr;
    auto* const mappings = learn ? midiMappings.get() : nullptr;

    const auto render = [&] (juce::AudioBuffer<float>& chunk, juce::MidiBuffer& chunkMidi, int chunkStart)
    {
        const auto length = chunk.getNumSamples();
        if (hostPlayHead != nullptr)
            transport.apply (*hostPlayHead, *playHead, *engine, chunkStart, length, sampleRate);

        // The engine reads its input from and writes its output to the same memory.
        auto* const* channels = chunk.getArrayOfWritePointers();

        blockStarting (chunk, chunkMidi);
        // A block without MIDI has none in any of its chunks.
        if (hasMidi)
            midiDispatcher.dispatch (*this, chunkMidi, butler, mappings);
        messageQueue->drain (blockMessages);
        engine->process (channels, channels, length, blockMessages, accumulateOutput);
        blockMessages.clear();
        blockFinished (chunk, chunkMidi);
    };

    // A block the engine takes whole is its own chunk.
    if (numSamples > 0 && numSamples <= preparedBlockSize)
        render (buffer, midi, 0);
    else
        for (int chunkStart = 0; chunkStart < numSamples; chunkStart += preparedBlockSize)
        {
            const auto length = std::min (preparedBlockSize, numSamples - chunkStart);
            juce::AudioBuffer<float> chunk (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), chunkStart,
                                            length);
            chunkMidi.clear();
            chunkMidi.addEvents (midi, chunkStart, length, -chunkStart);
            render (chunk, chunkMidi, chunkStart);
        }

    // A block of no samples has no duration to measure the load against.
    if (numSamples == 0)
        return;

    const auto elapsed = static_cast<double> (juce::Time::getHighResolutionTicks() - start)
                         / static_cast<double> (juce::Time::getHighResolutionTicksPerSecond());
    const auto load = static_cast<float> (elapsed * 100.0 / (numSamples / static_cast<double> (sampleRate)));
    cpuLoadState = juce::jlimit (0.0f, 100.0f, cpuLoadState + (load - cpuLoadState) * 0.01f);
    publishCpuLoad (cpuLoadState);
}

void PluginCore::queueProgramChanges (const juce::MidiBuffer& midi) noexcept
{
    for (const auto metadata : midi)
        if (metadata.numBytes >= 2 && (metadata.data[0] & 0xf0) == 0xc0)
            programLoader->queue (metadata.data[1] % 128);
}

void PluginCore::publishCpuLoad (float load) noexcept
{
    audioStatus.cpuLoad.store (load);
    std::atomic_thread_fence (std::memory_order_seq_cst);
}

int PluginCore::getNumParameters()
{
    return parameterManager->size();
}
const juce::String PluginCore::getParameterName (int index)
{
    return parameterManager->getId (index);
}

// While a host state waits for the message thread, the host reads that
// state's values: it may save or compare them right after restoring it.
float PluginCore::getParameter (int index)
{
    float waiting = 0.0f;
    if (stateChangeQueue->values().read (index, waiting))
        return waiting;
    return parameterManager->getNormalized (index);
}

// The text follows the values getParameter gives.
juce::String PluginCore::getHostParameterText (int index)
{
    float waiting = 0.0f;
    if (stateChangeQueue->values().read (index, waiting))
        return parameterManager->getTextOf (index, waiting).substring (0, 16);
    return parameterManager->getText (index).substring (0, 16);
}

int PluginCore::getParameterNumSteps (int index)
{
    const auto steps = parameterManager->getNumSteps (index);
    return steps >= 2 ? steps : juce::AudioProcessor::getDefaultNumParameterSteps();
}

float PluginCore::getParameterDefaultValue (int index)
{
    return parameterManager->getDefault (index);
}
void PluginCore::setParameter (int index, float value)
{
    if (! parameterManager->isLocked (index))
        stateChangeQueue->values().noteHostValue (index, value);
    parameterManager->setNormalized (0, index, value);
}
bool PluginCore::isMetaParameter (int index) const
{
    return parameterManager->getKind (index) == 1;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
