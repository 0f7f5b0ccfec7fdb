/*
 * Lays out the program list above a painted strip that holds the two buttons.
 */
#include "framework/editor/presetmanager/ProgramContainer.h"

#include "framework/ui/theme/Theme.h"

ProgramContainer::ProgramContainer (MidiProgramsListBox::Owner& manager, keyboard::Shortcuts& shortcuts)
    : list (manager, shortcuts)
{
    list.setRowHeight (22);
    addAndMakeVisible (assignButton);
    addAndMakeVisible (newButton);
    addAndMakeVisible (list);
}

void ProgramContainer::paint (juce::Graphics& g)
{
    const auto strip = juce::jmin (getHeight(), 32);
    g.setColour (theme::getColour (1));
    g.fillRect (0, getHeight() - strip, getWidth(), strip);
}

void ProgramContainer::resized()
{
    const auto w = getWidth(), h = getHeight();
    // The list stops one pixel above the 32-pixel strip: at height 200 it ends at 167 and the
    // strip starts at 168. The limit keeps its height from going negative in a tiny panel.
    list.setBounds (0, 0, w, juce::jmax (0, h - 33));
    assignButton.setBounds (4, h - 28, 64, 24);
    newButton.setBounds (w - 72, h - 28, 64, 24);
}
