#pragma once

#include "framework/core/processor/PluginCore.h"

#include <memory>

class EchoPatch;
class InMemorySample;
class SampleBank;

// The tape echo's processor: the framework's processor base with the ten
// parameters, the patch of unit generators and the tape-noise sample.
//
// Threads: as PluginCore. Construction and the text hooks run on the
// message thread; updateEngineParameter on any thread that changes a
// parameter (it only posts into the lock-free queue); the DSP hooks under
// the callback lock. blockFinished runs on the audio thread and reads the
// engine's buffers only.
class PluginProcess : public PluginCore
{
public:
    PluginProcess();
    ~PluginProcess() override;

    bool isBusesLayoutSupported (const BusesLayout& layout) const override;
    bool hasEditor() const override;
    juce::AudioProcessorEditor* createEditor() override;
    juce::int32 getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInput,
                                                const juce::AudioChannelSet& mainOutput,
                                                bool idForAudioSuite) const override;

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using PluginCore::processBlock;

    void channelLayoutChanged (int numInputs, int numOutputs) override;
    void updateEngineParameter (int sampleOffset, int index, float engineValue) override;
    juce::String getParameterChoiceText (int index, int step) override;
    juce::String getParameterValueText (int index, float displayValue) override;
    bool getParameterValueFromText (int index, const juce::String& text, float& normalized) override;
    void presetLoaded() override;
    void blockFinished (juce::AudioBuffer<float>& chunk, juce::MidiBuffer& midi) override;

    void prepareDsp (double sampleRate, int maximumBlockSize) override;
    void releaseDsp() override;
    void resetDsp() override;

    bool usesLegacySync() const noexcept { return legacySync; }
    bool hasNoiseSample() const noexcept { return noiseSample != nullptr; }

private:
    static Options makeOptions();
    void loadTapeNoise();
    void releaseNoiseSample() noexcept;

    std::unique_ptr<SampleBank> sampleBank;
    InMemorySample* noiseSample = nullptr;
    std::unique_ptr<EchoPatch> patch;
    bool legacySync = false;

    JUCE_DECLARE_NON_COPYABLE (PluginProcess)
};
