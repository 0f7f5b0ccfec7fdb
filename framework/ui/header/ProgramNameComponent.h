#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class UICommandHandler;

// The pill with the current preset's name in the middle of the top bar. A
// left click or Return browses the presets (1019); the wheel steps to the
// next (1002, on a negative delta) or the previous preset (1001, on any
// other), along x while Shift is held. Without a handler it only shows.
//
// Message thread only.
class ProgramNameComponent : public juce::Component, public juce::SettableTooltipClient
{
public:
    explicit ProgramNameComponent (UICommandHandler* handler);

    void setProgramName (const juce::String& name);
    const juce::String& getProgramName() const noexcept { return programName; }

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;

private:
    void send (int commandId);

    UICommandHandler* commandHandler;
    juce::Font font;
    juce::String programName;
    bool over = false;
    bool focusedByTab = false;
};
