#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Calls back when a component may have started or stopped showing on the
// screen: it or a parent is shown or hidden, it moves to another window, or
// its window is mapped again (as when restored from minimised). JUCE on X11
// tells nobody when a window manager minimises a window: owners that tick
// look at isShowing() in their tick too. Owners stop their timers while it
// is hidden and start them again when it shows.
//
// Message thread only. The watcher must not outlive the component.
class ShowingWatcher : private juce::ComponentMovementWatcher
{
public:
    ShowingWatcher (juce::Component& component, std::function<void()> showingChanged);

private:
    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override;
    void componentVisibilityChanged() override;
    void componentBroughtToFront (juce::Component&) override;

    std::function<void()> onChange;
};
