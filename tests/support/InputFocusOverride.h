#pragma once

// JUCE's question for the window with the input focus, answered with a
// window the test names, as if the X server had named it: for what a real
// desktop gives only by chance, a window that another client destroys
// between JUCE's two requests. Message thread only, one at a time.
class InputFocusOverride
{
public:
    explicit InputFocusOverride (unsigned long focused);
    ~InputFocusOverride();

    InputFocusOverride (const InputFocusOverride&) = delete;
    InputFocusOverride& operator= (const InputFocusOverride&) = delete;

    // A window another client made and destroyed: its id names nothing.
    static unsigned long goneWindow();

    // The screen's root window, which is no window of this process's.
    static unsigned long rootWindow();
};
