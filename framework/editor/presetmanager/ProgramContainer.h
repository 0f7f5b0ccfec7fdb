#pragma once

#include "framework/editor/presetmanager/MidiProgramsListBox.h"

// The programs panel of the preset manager: the program list above a strip
// with ">>" (link the selected presets) and "New" (clear every link), both
// handled by the manager.
class ProgramContainer : public juce::Component
{
public:
    ProgramContainer (MidiProgramsListBox::Owner& manager, keyboard::Shortcuts& shortcuts);

    MidiProgramsListBox& getList() noexcept { return list; }
    juce::TextButton& getAssignButton() noexcept { return assignButton; }
    juce::TextButton& getNewButton() noexcept { return newButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::TextButton assignButton { ">>" };
    juce::TextButton newButton { "New" };
    MidiProgramsListBox list;
};
