#pragma once

// Told by the editor of MIDI input and output activity of its processor, at
// most once per status broadcast. Message thread.
class MidiIoIndicatorListener
{
public:
    virtual ~MidiIoIndicatorListener() = default;

    virtual void midiInputSeen() = 0;
    virtual void midiOutputSeen() = 0;
};
