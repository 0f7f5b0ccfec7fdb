#pragma once

#include "framework/core/events/AsyncCallback.h"
#include "framework/core/midi/MidiMappings.h"

#include <atomic>

class ActionHandler;

// MIDI learn's hand-off: the audio thread captures controller messages while
// learn mode is on, and within 30 ms the message thread turns the newest
// capture into an undoable mapping of the learn target.
//
// Threads: capture() runs on the audio thread and only stores the captured
// word and raises the pending flag; handleAsyncUpdate() runs on the message
// thread. captured is the one value they share. It polls only while learn
// mode is on, the only time the audio thread captures.
class MidiButler : public AsyncCallback, private MidiMappings::Listener
{
public:
    MidiButler (MidiMappings& mappings, ActionHandler& actionHandler);
    ~MidiButler() override;

    void capture (int controller, int channel) noexcept;
    void handleAsyncUpdate() override;

private:
    void learnModeStarted() override { setPolling (true); }
    void learnModeStopped() override { setPolling (false); }
    void learnTargetChanged (int) override {}
    void mappingChanged (const MidiMappings::Mapping&, int) override {}
    void mappingRemoved (int) override {}

    static_assert (std::atomic<int>::is_always_lock_free, "the audio thread writes captured");

    MidiMappings& mappings;
    ActionHandler& actions;
    std::atomic<int> captured { 0 };
};
