/*
 * Packs controller and channel into one atomic word, so the two cannot be read from different
 * messages, and unpacks it on a timer tick into a MapMidiAction for the current learn target.
 */
#include "framework/core/midi/MidiButler.h"

#include "framework/core/actions/ActionHandler.h"
#include "framework/core/midi/MapMidiAction.h"
#include "framework/core/midi/MidiMappings.h"

namespace
{
constexpr int learnIntervalMilliseconds = 30;
}

MidiButler::MidiButler (MidiMappings& mappingsToLearn, ActionHandler& actionHandler)
    : AsyncCallback (learnIntervalMilliseconds),
      mappings (mappingsToLearn),
      actions (actionHandler)
{
    // The base constructor has started the timer; this stops it unless learn mode is on already,
    // since listeners hear only of changes.
    setPolling (mappings.isLearnMode());
    mappings.addListener (this);
}

MidiButler::~MidiButler()
{
    mappings.removeListener (this);
}

void MidiButler::capture (int controller, int channel) noexcept
{
    if (! mappings.isLearnMode())
        return;

    // Controller 74 on channel 2 becomes 74 * 256 + 2 = 18946.
    captured.store ((controller & 255) << 8 | (channel & 255));
    std::atomic_thread_fence (std::memory_order_seq_cst);
    trigger();
}

void MidiButler::handleAsyncUpdate()
{
    const auto target = mappings.getLearnTarget();
    if (target == -1)
        return;

    const auto word = captured.load();
    MidiMappings::Mapping mapping;
    mapping.controller = static_cast<std::uint8_t> ((word >> 8) & 255);
    mapping.channel = mappings.getMode() == MidiMappings::perChannel ? static_cast<std::uint8_t> (word & 255) : 0;

    actions.performUndoable (std::make_shared<MapMidiAction> (mappings, target, mapping, mappings.getMapping (target)),
                             false);
    // Cleared after the action, so later captures map nothing until a new target is set.
    mappings.setLearnTarget (-1);
}
