#pragma once

// MIDI activity for the header's indicator. Called on the audio thread:
// each is a fenced store and a trigger of the status broadcaster.
class MidiIndicators
{
public:
    virtual ~MidiIndicators() = default;

    virtual void midiInputReceived() = 0;
    virtual void midiOutputSent() = 0;
};
