#include "product/PluginProcess.h"

#include "engine/SampleBank.h"
#include "framework/core/resources/SharedResources.h"
#include "framework/editor/EditorUserInterfaceHooks.h"
#include "product/EchoPatch.h"
#include "product/EcholithParameters.h"
#include "product/PresetUpgrade.h"
#include "product/panel/UIEditor.h"

namespace
{
constexpr const char* tapeNoisePath = "plugin/tapenoise.wav";
}

PluginCore::Options PluginProcess::makeOptions()
{
    return Options()
        .setBuses (BusesProperties()
                       .withInput ("Stereo Input", juce::AudioChannelSet::stereo(), true)
                       .withOutput ("Stereo Output", juce::AudioChannelSet::stereo(), true))
        .setNumInputs (2)
        .setNumOutputs (2)
        .setHandlesProgramChanges (true)
        .setSupportsMidiLearn (true)
        .setAccumulateOutput (false)
        .setPresetUpgrade (upgradePresetFormat)
        .setUserInterface (&EditorUserInterfaceHooks::get());
}

PluginProcess::PluginProcess()
    : PluginCore (makeOptions())
{
    sampleBank = std::make_unique<SampleBank> (0);
    patch = std::make_unique<EchoPatch> (getEngine(), *messageQueue);

    loadTapeNoise();
    patch->build (noiseSample, legacySync);

    auto& parameters = getParameterManager();
    echolith::declareParameters (parameters);
    // Every parameter reaches the patch once, so that each input a switch
    // re-wires is wired before the first block, whatever the start-up
    // preset then changes.
    for (int index = 0; index < parameters.size(); ++index)
        parameters.setNormalized (0, index, parameters.getDefault (index));

    finishConstruction();
}

PluginProcess::~PluginProcess()
{
    // The engine's modules may point at the sample and the voice manager:
    // they go first.
    getEngine().setVoiceManager (nullptr);
    patch.reset();
    releaseNoiseSample();
    sampleBank.reset();
}

void PluginProcess::loadTapeNoise()
{
    try
    {
        const auto resource = SharedResources::getInstance()->getResource (tapeNoisePath);
        auto stream = std::make_unique<juce::MemoryInputStream> (resource.data, resource.size, false);
        auto* loaded = sampleBank->loadFromStream ("tapenoise", std::move (stream));
        releaseNoiseSample();
        noiseSample = loaded;
        if (noiseSample == nullptr)
            getLogger()->log (juce::String ("Tape noise could not be decoded from ") + tapeNoisePath);
    }
    catch (const std::exception& error)
    {
        getLogger()->log (juce::String ("Tape noise not loaded: ") + error.what());
    }
}

void PluginProcess::releaseNoiseSample() noexcept
{
    if (noiseSample != nullptr)
        noiseSample->release();
    noiseSample = nullptr;
}

// The patch adapts to one or two channels each way. Hosts offer the largest
// layout a plug-in accepts: anything wider would hand it 64 channels.
bool PluginProcess::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const auto monoOrStereo = [] (const juce::AudioChannelSet& set)
    { return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo(); };
    return monoOrStereo (layout.getMainInputChannelSet()) && monoOrStereo (layout.getMainOutputChannelSet());
}

bool PluginProcess::hasEditor() const
{
    return true;
}

juce::AudioProcessorEditor* PluginProcess::createEditor()
{
    return new UIEditor (this, getLogger());
}

juce::int32 PluginProcess::getAAXPluginIDForMainBusConfig (const juce::AudioChannelSet& mainInput,
                                                           const juce::AudioChannelSet& mainOutput,
                                                           bool idForAudioSuite) const
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();

    char last = 'a';
    if (mainInput == mono && mainOutput == mono)
        last = 'b';
    else if (mainInput == mono && mainOutput == stereo)
        last = 'c';

    const char second = idForAudioSuite ? 'y' : 'c';
    return static_cast<juce::int32> (('j' << 24) | (second << 16) | ('a' << 8) | last);
}

void PluginProcess::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // An echo's tail fades through the denormal range; flushed to zero it
    // costs what the rest of the sound costs.
    const juce::ScopedNoDenormals noDenormals;
    PluginCore::processBlock (buffer, midi);
}

void PluginProcess::channelLayoutChanged (int numInputs, int numOutputs)
{
    reset();
    patch->routeChannels (numInputs, numOutputs);
}

void PluginProcess::updateEngineParameter (int sampleOffset, int index, float engineValue)
{
    patch->updateParameter (sampleOffset, index, engineValue);
}

juce::String PluginProcess::getParameterChoiceText (int index, int step)
{
    return echolith::choiceText (index, step);
}

juce::String PluginProcess::getParameterValueText (int index, float displayValue)
{
    return index == echolith::highpass ? echolith::highpassText (displayValue) : juce::String();
}

bool PluginProcess::getParameterValueFromText (int index, const juce::String& text, float& normalized)
{
    if (index != echolith::highpass)
        return false;
    normalized = echolith::highpassValueFromText (text);
    return true;
}

void PluginProcess::presetLoaded()
{
    reset();
}

// With Feedback above unity the loop grows as a real tape echo does, until
// the numbers overflow. A value that is no longer finite never reaches the
// host: the chunk is silenced and the loop cleared, so that the echo starts
// again from the next block.
void PluginProcess::blockFinished (juce::AudioBuffer<float>& chunk, juce::MidiBuffer&)
{
    if (! patch->blockHasBlownUp (chunk.getArrayOfReadPointers(), chunk.getNumChannels(), chunk.getNumSamples()))
        return;

    chunk.clear();
    patch->postReset();
}

void PluginProcess::prepareDsp (double, int) {}
void PluginProcess::releaseDsp() {}

void PluginProcess::resetDsp()
{
    patch->postReset();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PluginProcess();
}
