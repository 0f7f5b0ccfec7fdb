/*
 * Gives a component the focus or the keys that its top-level window would otherwise keep. The
 * movement watcher keeps the key listener on the current window, the desktop's focus listener
 * calls takeFocus, and both paths ask isBlocked before they act.
 */
#include "framework/ui/components/WindowKeyHandOver.h"

WindowKeyHandOver::WindowKeyHandOver (juce::Component& componentToFocus, std::function<void()> focusTaker)
    : juce::ComponentMovementWatcher (&componentToFocus),
      component (componentToFocus),
      takeFocus (std::move (focusTaker))
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
    // Called by hand, since a component that is already in a window gets no peer change to start
    // the listening.
    componentPeerChanged();
}

WindowKeyHandOver::~WindowKeyHandOver()
{
    listenToWindow (nullptr);
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

bool WindowKeyHandOver::isBlocked() const
{
    return ! component.isShowing() || component.isCurrentlyBlockedByAnotherModalComponent();
}

void WindowKeyHandOver::globalFocusChanged (juce::Component* focused)
{
    // What is focused now counts: JUCE tells once for several changes.
    if (focused != nullptr && focused != &component && focused->isParentOf (&component) && ! isBlocked())
        takeFocus();
}

bool WindowKeyHandOver::keyPressed (const juce::KeyPress& key, juce::Component* target)
{
    const auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // A focused child of the window differs from the target, so its key is left alone; with no
    // focus at all the key goes on.
    if ((focused != nullptr && focused != target) || isBlocked())
        return false;
    return component.keyPressed (key);
}

void WindowKeyHandOver::componentPeerChanged()
{
    auto* top = component.getTopLevelComponent();
    listenToWindow (top != &component && component.getPeer() != nullptr ? top : nullptr);
}

void WindowKeyHandOver::listenToWindow (juce::Component* newWindow)
{
    if (newWindow == window.getComponent())
        return;
    if (auto* old = window.getComponent())
        old->removeKeyListener (this);
    window = newWindow;
    if (newWindow != nullptr)
        newWindow->addKeyListener (this);
}
