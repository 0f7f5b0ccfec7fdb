#pragma once

// The tempo of a transport that the editor may show and set: in the
// standalone program, the player's own, which the main window publishes as
// ProcessWidePointer<TransportTempo>. The plug-in has none, and the widgets
// that would use it then keep to what they show.
//
// Threads: called on the message thread. An implementation hands the new
// tempo to whichever thread owns the transport and answers the tempo last
// published, so neither call blocks.
class TransportTempo
{
public:
    virtual ~TransportTempo() = default;

    virtual double getTempo() const = 0;
    virtual void setTempo (double bpm) = 0;
};
