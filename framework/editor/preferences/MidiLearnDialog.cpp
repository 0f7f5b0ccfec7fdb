/*
 * Shows the mapping mode as two radio buttons, preselected from the mappings in the constructor.
 * The destructor looks at the omni button alone, takes per-channel when it is not selected, and
 * writes the mode back even if the user changed nothing.
 */
#include "framework/editor/preferences/MidiLearnDialog.h"

#include "framework/core/midi/MidiMappings.h"
#include "framework/ui/helpers/Labels.h"

MidiLearnDialog::MidiLearnDialog (MidiMappings& midiMappings)
    : mappings (midiMappings),
      title (makeTitleLabel ("MIDI Learn Channel", 1)),
      omni ("Omni", radioGroup, MidiMappings::omni),
      perChannel ("Per-channel", radioGroup, MidiMappings::perChannel)
{
    help.setText ("When mapping controls to MIDI messages, controls can listen to either a specific controller on "
                  "any MIDI channel (omni mode), or only on the MIDI channel of the original MIDI message.");
    addAndMakeVisible (*title);
    addAndMakeVisible (help);
    addAndMakeVisible (omni);
    addAndMakeVisible (perChannel);
    (mappings.getMode() == MidiMappings::perChannel ? perChannel : omni).select (false);
}

MidiLearnDialog::~MidiLearnDialog()
{
    mappings.setMode (omni.isSelected() ? MidiMappings::omni : MidiMappings::perChannel);
}

void MidiLearnDialog::resized()
{
    title->setBounds (8, 8, 200, 20);
    // The text is fitted before the buttons are placed, because they hang below it: a help text
    // ending at 80 puts omni at 88 and perChannel at 114.
    help.fitToWidth (juce::jmax (0, getWidth() - 16));
    help.setTopLeftPosition (8, 32);
    omni.setBounds (24, help.getBottom() + 8, omni.getIdealWidth(), 22);
    perChannel.setBounds (24, omni.getBottom() + 4, perChannel.getIdealWidth(), 22);
}

std::function<juce::Component*()> makeMidiMappingPreferencesPageFactory (MidiMappings& mappings)
{
    return [&mappings] { return new MidiLearnDialog (mappings); };
}
