#pragma once

// What every file that talks to the X server beside JUCE needs: JUCE's own
// connection, the screen's root window, a window's X id, and a request to
// the window manager sent as the desktop conventions ask.
//
// Message thread only, over JUCE's display connection. Such files build on
// their own with JUCE_GUI_BASICS_INCLUDE_XHEADERS, which declares the Xlib
// names used here.
#ifndef JUCE_GUI_BASICS_INCLUDE_XHEADERS
#error "XDisplayAccess.h is for files built with JUCE_GUI_BASICS_INCLUDE_XHEADERS"
#endif

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace xdisplay
{
// Makes JUCE's windowing where there is none yet: only for code that runs
// before JUCE's windowing goes at shutdown, a window's code for one.
inline ::Display* connection()
{
    return juce::XWindowSystem::getInstance()->getDisplay();
}

// Null once JUCE's windowing has gone, which this never makes again: for
// code that may still run at shutdown, after JUCE closed its connection.
inline ::Display* connectionIfOpen()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    return system != nullptr ? system->getDisplay() : nullptr;
}

inline ::Window rootWindow (::Display* display)
{
    auto& x = *juce::X11Symbols::getInstance();
    return x.xRootWindow (display, x.xDefaultScreen (display));
}

inline ::Window windowOf (juce::ComponentPeer& peer)
{
    return static_cast<::Window> (reinterpret_cast<juce::pointer_sized_uint> (peer.getNativeHandle()));
}

// A client message about the window, sent to the root window where the
// window manager listens for them. The caller holds JUCE's X lock and
// flushes or syncs as it needs.
inline void sendToWindowManager (::Display* display, ::Window window, Atom type, const std::array<long, 5>& data)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    for (size_t i = 0; i < data.size(); ++i)
        event.xclient.data.l[i] = data[i];
    juce::X11Symbols::getInstance()->xSendEvent (display, rootWindow (display), False,
                                                 SubstructureRedirectMask | SubstructureNotifyMask, &event);
}
}
