#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <vector>

class MidiButler;
class MidiMappings;
class PluginCore;

// Hands one chunk's MIDI events to the processor's MIDI hooks, holding
// note-offs while the sustain pedal (controller 64) is down and releasing
// them, in arrival order, when it comes up.
//
// Threads: audio thread only. It allocates only if more than 512 note-offs
// are held at once.
class MidiDispatcher
{
public:
    MidiDispatcher();

    // Without MIDI learn both learn pointers are null.
    void dispatch (PluginCore& core, const juce::MidiBuffer& midi, MidiButler* butler, MidiMappings* mappings);

private:
    struct HeldNoteOff
    {
        std::uint8_t note;
        std::uint8_t channel;
    };

    void handleController (PluginCore& core, int position, const juce::MidiMessage& message, MidiButler* butler,
                           MidiMappings* mappings);

    bool sustainDown = false;
    std::vector<HeldNoteOff> heldNoteOffs;
};
