/*
 * Sorts the MIDI events of a buffer by type, scales their values and calls the matching PluginCore
 * hook with the event's sample position. Controllers go through handleController(), which also
 * works the sustain pedal and feeds MIDI learn and the mapped parameters. The pedal state and the
 * held note-offs are members, so a note-off held in one dispatch() call can be released in a later
 * one.
 */
#include "framework/core/midi/MidiDispatcher.h"

#include "framework/core/midi/MidiButler.h"
#include "framework/core/midi/MidiMappings.h"
#include "framework/core/processor/PluginCore.h"

MidiDispatcher::MidiDispatcher()
{
    heldNoteOffs.reserve (512);
}

void MidiDispatcher::dispatch (PluginCore& core, const juce::MidiBuffer& midi, MidiButler* butler,
                               MidiMappings* mappings)
{
    for (const auto metadata : midi)
    {
        // System-exclusive data is skipped before getMessage(), because a MidiMessage allocates
        // heap memory for long data.
        if (metadata.numBytes <= 0 || metadata.data[0] == 0xf0)
            continue;

        const auto message = metadata.getMessage();
        const auto position = metadata.samplePosition;
        const auto channel = message.getChannel();

        // Tested ahead of isController(): all-notes-off is itself controller 123. A note-on with
        // velocity 0 fails isNoteOn (false) and is taken by isNoteOff (true).
        if (message.isAllNotesOff())
            core.allNotesOff (position, channel);
        else if (message.isNoteOn (false))
            core.noteOn (position, message.getNoteNumber(), message.getVelocity(), channel);
        else if (message.isNoteOff (true))
        {
            if (sustainDown)
                heldNoteOffs.push_back (
                    { static_cast<std::uint8_t> (message.getNoteNumber()), static_cast<std::uint8_t> (channel) });
            else
                core.noteOff (position, message.getNoteNumber(), channel);
        }
        else if (message.isPitchWheel())
            core.pitchBend (position, channel, static_cast<float> (message.getPitchWheelValue() - 8192) / 8192.0f);
        else if (message.isAftertouch())
            core.polyPressure (position, message.getNoteNumber(), channel,
                               static_cast<float> (message.getAfterTouchValue()) / 127.0f);
        else if (message.isController())
            handleController (core, position, message, butler, mappings);
        else if (message.isChannelPressure())
            core.channelPressure (position, channel, static_cast<float> (message.getChannelPressureValue()) / 127.0f);
    }
}

void MidiDispatcher::handleController (PluginCore& core, int position, const juce::MidiMessage& message,
                                       MidiButler* butler, MidiMappings* mappings)
{
    const auto controller = message.getControllerNumber();
    const auto channel = message.getChannel();
    const auto value = static_cast<float> (message.getControllerValue()) / 127.0f;

    if (controller == 64)
    {
        // Raw 64 gives 0.504 and presses the pedal; 63 gives 0.496 and releases it.
        if (value >= 0.5f)
        {
            sustainDown = true;
        }
        else
        {
            if (sustainDown)
            {
                // Held notes end at the pedal's position, not where their own note-offs arrived;
                // clear() keeps the reserved capacity.
                for (const auto& held : heldNoteOffs)
                    core.noteOff (position, held.note, held.channel);
                heldNoteOffs.clear();
            }
            sustainDown = false;
        }
    }

    if (butler != nullptr && mappings != nullptr)
    {
        butler->capture (controller, channel);
        mappings->dispatch (position, controller, channel, value);
    }

    // The core gets the pedal and mapped controllers as well.
    core.controllerChange (position, controller, channel, value);
}
