#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Hands a component the keys that land on the window around it. JUCE gives
// a key to the focused component and then to its parents, never to their
// children, and a JUCE top-level window wants the keyboard focus itself: it
// takes it when it becomes active with nothing inside it focused before, as
// at the program's start, and a panel in it heard no key until a click
// inside it gave it the focus.
//
// So whenever the window takes the focus for itself, the component is told
// to take it (JUCE tells of focus changes a message later); and a key that
// comes meanwhile to the window, focused itself or with nothing focused, is
// the component's. Keys that come up to the window from inside it were
// offered to the component already and are left alone.
//
// Nothing while a modal component blocks the component, which keeps the
// focus and the keys itself, nor while the component is hidden. A host's
// window is not JUCE's, and the JUCE part the plug-in puts into it hands
// the focus down itself: there this only takes the keys that come while
// nothing is focused.
//
// Message thread only. The hand-over must not outlive the component.
class WindowKeyHandOver : private juce::FocusChangeListener,
                          private juce::KeyListener,
                          private juce::ComponentMovementWatcher
{
public:
    // `takeFocus` gives the focus to the component or to one of its
    // children.
    WindowKeyHandOver (juce::Component& component, std::function<void()> takeFocus);
    ~WindowKeyHandOver() override;

private:
    bool isBlocked() const;
    void globalFocusChanged (juce::Component* focused) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* window) override;
    void componentPeerChanged() override;
    void componentMovedOrResized (bool, bool) override {}
    void componentVisibilityChanged() override {}
    void listenToWindow (juce::Component* newWindow);

    juce::Component& component;
    std::function<void()> takeFocus;
    // The top-level component whose keys this listens to, if any.
    juce::Component::SafePointer<juce::Component> window;

    JUCE_DECLARE_NON_COPYABLE (WindowKeyHandOver)
};
