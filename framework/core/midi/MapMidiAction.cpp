/*
 * Writes one of two stored states back through MidiMappings: perform() hands the new lookup to
 * apply() and undo() the previous one, so either direction also notifies, publishes and saves.
 */
#include "framework/core/midi/MapMidiAction.h"

MapMidiAction::MapMidiAction (MidiMappings& mappingsToChange, int parameterIndex, MidiMappings::Lookup newMapping,
                              MidiMappings::Lookup previousMapping)
    : mappings (mappingsToChange),
      index (parameterIndex),
      mapping (newMapping),
      previous (previousMapping)
{
}

MapMidiAction::MapMidiAction (MidiMappings& mappingsToChange, int parameterIndex, MidiMappings::Mapping newMapping,
                              MidiMappings::Lookup previousMapping)
    : MapMidiAction (mappingsToChange, parameterIndex, MidiMappings::Lookup { true, newMapping }, previousMapping)
{
}

void MapMidiAction::apply (MidiMappings& mappings, int index, const MidiMappings::Lookup& lookup)
{
    // An invalid lookup stands for no mapping: undoing the first mapping of parameter 3 finds
    // previous.valid false and unmaps 3.
    if (lookup.valid)
        mappings.map (index, lookup.mapping);
    else
        mappings.unmap (index);
}

bool MapMidiAction::perform()
{
    apply (mappings, index, mapping);
    return true;
}

bool MapMidiAction::undo()
{
    apply (mappings, index, previous);
    return true;
}
