#pragma once

#include "framework/ui/ukit/RadioButton.h"

// A tab of the preferences dialog: a radio button of the dialog's tab group
// whose id is its page's index, named after the page's title. The title is
// right-aligned against the page; a bar at the left marks the selected tab,
// or the keyboard focus.
class TabButton : public ukit::RadioButton
{
public:
    static constexpr int radioGroup = 23;

    TabButton (int pageIndex, const juce::String& title);

    void paint (juce::Graphics& g) override;

private:
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE (TabButton)
};
