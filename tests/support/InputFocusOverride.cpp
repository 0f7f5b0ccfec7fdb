// Xlib's macros would break GoogleTest's and JUCE's own names: this file
// includes no header of the tests'.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include <X11/Xlib.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/InputFocusOverride.h"

#include <memory>

namespace
{
using FocusQuery = juce::X11Symbols::XGetInputFocus;

FocusQuery original = nullptr;
::Window named = None;

void answerNamed (::Display*, ::Window* focused, int* revertTo)
{
    *focused = named;
    *revertTo = RevertToParent;
}

using OwnDisplay = std::unique_ptr<::Display, int (*) (::Display*)>;

OwnDisplay openDisplay()
{
    return { XOpenDisplay (nullptr), XCloseDisplay };
}
}

InputFocusOverride::InputFocusOverride (unsigned long focused)
{
    auto& symbols = *juce::X11Symbols::getInstance();
    original = symbols.xGetInputFocus;
    named = static_cast<::Window> (focused);
    symbols.xGetInputFocus = answerNamed;
}

InputFocusOverride::~InputFocusOverride()
{
    juce::X11Symbols::getInstance()->xGetInputFocus = original;
}

unsigned long InputFocusOverride::goneWindow()
{
    // Kept open: the server gives the ids of a client that left to the next.
    static const auto display = openDisplay();
    if (display == nullptr)
        return None;
    const auto window = XCreateSimpleWindow (display.get(), DefaultRootWindow (display.get()), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow (display.get(), window);
    XSync (display.get(), False);
    return window;
}

unsigned long InputFocusOverride::rootWindow()
{
    const auto display = openDisplay();
    return display != nullptr ? DefaultRootWindow (display.get()) : None;
}
