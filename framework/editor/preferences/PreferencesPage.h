#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// One page of the preferences dialog: the title on its tab, and the factory
// that builds a new page each time the tab is chosen. The caller owns what
// the factory returns. A page reads its settings when it is built and
// stores them when it is deleted.
struct PreferencesPage
{
    juce::String title;
    std::function<juce::Component*()> factory;
};
