#pragma once

#include "framework/core/events/Broadcaster.h"
#include "framework/core/processor/PluginCore.h"

#include <map>
#include <memory>

class MIDIPresetLoaderThread;
class PresetStore;

namespace presets
{
class MidiPrograms;
}

// Keeps the presets linked in the program-change list parsed in memory, so
// that a program change never reads a file.
//
// Threads: refreshed on the message thread when the list broadcasts; read by
// the loader thread only while it holds the message-manager lock.
class PluginCore::MidiProgramCache : public Broadcaster::Listener
{
public:
    MidiProgramCache (presets::MidiPrograms& programs, PresetStore& store, MIDIPresetLoaderThread& loader);
    ~MidiProgramCache() override;

    void broadcasterChanged (Broadcaster& source) override;
    void refresh();

    // The cached element of a linked program, or null.
    std::shared_ptr<const juce::XmlElement> find (int program) const;

private:
    presets::MidiPrograms& programs;
    PresetStore& presetStore;
    MIDIPresetLoaderThread& loader;
    std::map<int, juce::String> programAddresses;
    std::map<juce::String, std::shared_ptr<const juce::XmlElement>> documents;
};
