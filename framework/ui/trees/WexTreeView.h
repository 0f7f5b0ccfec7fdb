#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The framework's tree view. Its rows draw their selection in a focused or
// an unfocused colour, so it repaints whenever the keyboard focus enters or
// leaves it, and only then.
//
// Message thread only.
class WexTreeView : public juce::TreeView, private juce::FocusChangeListener
{
public:
    WexTreeView();
    ~WexTreeView() override;

    void paint (juce::Graphics& g) override;

private:
    void globalFocusChanged (juce::Component* focusedComponent) override;

    bool hasFocus = false;
};
