#pragma once

#include "framework/core/midi/MidiMappings.h"
#include "framework/core/actions/AbstractAction.h"

// One learned or removed mapping as an undoable step. Mappings live in the
// preferences, not in the preset, so the action never marks the document
// modified. Message thread only.
class MapMidiAction : public AbstractAction
{
public:
    // With a valid mapping, perform maps it; without, perform unmaps (the
    // learn overlay's remove command). Undo restores the previous state.
    MapMidiAction (MidiMappings& mappings, int index, MidiMappings::Lookup mapping, MidiMappings::Lookup previous);
    MapMidiAction (MidiMappings& mappings, int index, MidiMappings::Mapping mapping, MidiMappings::Lookup previous);

    bool perform() override;
    bool undo() override;
    bool modifiesDocument() const override { return false; }

private:
    static void apply (MidiMappings& mappings, int index, const MidiMappings::Lookup& lookup);

    MidiMappings& mappings;
    const int index;
    const MidiMappings::Lookup mapping;
    const MidiMappings::Lookup previous;
};
