/*
 * A concrete processor for tests that turns each engine hook into a record a test can read back.
 * Calls for layout, notes, controllers and parameters, and the MIDI of each chunk, go into one
 * shared event list, so their relative order can be checked. Chunk lengths are noted when a chunk
 * starts and the stored transport values when it finishes. A separate play head supplies the
 * transport state that a test chooses.
 */
#pragma once

#include "framework/core/processor/PluginCore.h"
#include "framework/presets/VersionAttribute.h"

#include <vector>

// A product processor with two parameters and no patch, recording what
// reaches its hooks.
class TestProcessor : public PluginCore
{
public:
    // The meaning of a and b depends on what: "on" holds note and velocity, "off" note and
    // channel, "midi@" the chunk length and 0.
    struct Event
    {
        juce::String what;
        int position;
        int a;
        int b;
    };

    // The upgrade routine is static, so it can be handed to the base before this object's own
    // members exist.
    explicit TestProcessor (UserInterfaceHooks* userInterface = nullptr, bool supportsMidiLearn = true,
                            bool handlesProgramChanges = true)
        : PluginCore (Options()
                          .setNumInputs (2)
                          .setNumOutputs (2)
                          .setBuses (BusesProperties()
                                         .withInput ("Stereo Input", juce::AudioChannelSet::stereo())
                                         .withOutput ("Stereo Output", juce::AudioChannelSet::stereo()))
                          .setPresetUpgrade (upgradePreset)
                          .setSupportsMidiLearn (supportsMidiLearn)
                          .setHandlesProgramChanges (handlesProgramChanges)
                          .setUserInterface (userInterface))
    {
        auto& parameters = getParameterManager();
        // The two slots must exist before the calls below address them by index.
        parameters.resize (2);
        parameters.setId (0, "Mix", -1);
        parameters.setDspMapping (0, parameterscale::linear, 0.0f, 1.0f);
        parameters.setDisplay (0, parameterscale::linear, 0.0f, 100.0f, 0, "%");
        parameters.setId (1, "Mode", -1);
        parameters.setDspMapping (1, parameterscale::enumerated, 0.0f, 1.0f);
        parameters.setDisplay (1, parameterscale::enumerated, 0.0f, 1.0f, 0, "");
        // Comes last, once both parameters are described. Hooks called from here reach this
        // class's overrides and find the vectors already constructed, but never reach overrides of
        // a class derived from this one.
        finishConstruction();
    }

    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    void channelLayoutChanged (int ins, int outs) override { events.push_back ({ "layout", 0, ins, outs }); }
    void noteOn (int position, int note, int velocity, int) override
    {
        events.push_back ({ "on", position, note, velocity });
    }
    void noteOff (int position, int note, int channel) override
    {
        events.push_back ({ "off", position, note, channel });
    }
    void allNotesOff (int position, int channel) override { events.push_back ({ "alloff", position, channel, 0 }); }
    void controllerChange (int position, int controller, int, float value) override
    {
        // Scales the value back to the controller range, so 1.0 is recorded as 127.
        events.push_back ({ "cc", position, controller, juce::roundToInt (value * 127.0f) });
    }
    void updateEngineParameter (int sampleOffset, int index, float) override
    {
        events.push_back ({ "param", sampleOffset, index, 0 });
    }
    juce::String getParameterChoiceText (int, int step) override { return step == 0 ? "Off" : "On"; }
    bool getParameterValueFromText (int, const juce::String& text, float& normalized) override
    {
        // Stored before the comparison, so a test can see the text even when it is refused and
        // normalized stays untouched.
        textSeenByHook = text;
        if (text == "half")
        {
            normalized = 0.5f;
            return true;
        }
        return false;
    }
    void blockStarting (juce::AudioBuffer<float>& chunk, juce::MidiBuffer& midi) override
    {
        chunkLengths.push_back (chunk.getNumSamples());
        // Positions are relative to the chunk, and its length is stored beside each so that a test
        // can check the range.
        for (const auto metadata : midi)
            events.push_back ({ "midi@", metadata.samplePosition, chunk.getNumSamples(), 0 });
    }
    void blockFinished (juce::AudioBuffer<float>&, juce::MidiBuffer&) override
    {
        chunkPositions.push_back (getPlayHead().getStored().ppqPosition);
        chunkTempos.push_back (getPlayHead().getStored().bpm);
    }
    void prepareDsp (double, int) override { ++prepared; }
    void releaseDsp() override {}
    void resetDsp() override { ++resets; }

    // The product's routine in miniature: an older preset with parameters
    // is stamped with the current format and marked.
    static bool upgradePreset (juce::XmlElement& preset)
    {
        // Returns before changing anything, so a preset without parameters keeps its old version.
        if (preset.getChildByName ("Parameters") == nullptr)
            return false;
        preset.setAttribute ("Version", presetformat::currentVersion);
        // The value 0.75 shows in the loaded preset that this routine ran.
        preset.getChildByName ("Parameters")->setAttribute ("Mix", 0.75);
        return true;
    }

    std::vector<Event> events;
    std::vector<int> chunkLengths;
    std::vector<double> chunkPositions;
    std::vector<double> chunkTempos;
    juce::String textSeenByHook;
    int prepared = 0;
    int resets = 0;
};

// A host transport that reports whatever the test sets.
class FakePlayHead : public juce::AudioPlayHead
{
public:
    // An empty result stands for a host that gives no position.
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! valid)
            return {};
        return position;
    }

    bool valid = true;
    PositionInfo position;
};
