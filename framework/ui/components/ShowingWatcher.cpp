/*
 * Passes peer, visibility and bring-to-front events on to one callback, which gets no argument and
 * must look up the showing state itself.
 */
#include "framework/ui/components/ShowingWatcher.h"

ShowingWatcher::ShowingWatcher (juce::Component& component, std::function<void()> showingChanged)
    : juce::ComponentMovementWatcher (&component),
      onChange (std::move (showingChanged))
{
}

void ShowingWatcher::componentPeerChanged()
{
    onChange();
}

void ShowingWatcher::componentVisibilityChanged()
{
    onChange();
}

void ShowingWatcher::componentBroughtToFront (juce::Component&)
{
    onChange();
}
