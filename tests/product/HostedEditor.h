#pragma once

#include "VstHost.h"

#include <functional>
#include <memory>

// The plug-in's editor in a window of a host on the X display in $DISPLAY,
// as a Linux host embeds it: the host hands over its window, and then gives
// the plug-in idle time. Keys and the pointer come through the X server
// (xserver::pressKeys and the like), as a user's do. The host's window
// stands in the screen's corner and the editor in the window's, so a point
// of the editor is that point of the screen.
class HostedEditor
{
public:
    // Makes the host's window and opens the editor in it; isOpen tells
    // whether that worked.
    explicit HostedEditor (VstHost& host);
    ~HostedEditor();

    HostedEditor (const HostedEditor&) = delete;
    HostedEditor& operator= (const HostedEditor&) = delete;

    bool isOpen() const noexcept { return editorWindow != 0; }

    // Gives the plug-in idle time until the condition holds, and gives its
    // last answer; for at most the timeout, by default one that a machine
    // starved of processor time meets.
    bool idleUntil (const std::function<bool()>& condition, int timeoutMs = 30000);
    void idleFor (int milliseconds);

    // Gives the editor's window the keyboard focus, as a host does when the
    // user clicks into it.
    void focus();

    // The editor's width in pixels, as the X server has it.
    int width() const;

    // How many windows the editor's window holds: an OpenGL context's.
    int innerWindows() const;

    // How many windows the screen shows beside the host's: the plug-in's
    // tooltips, menus and dialogs.
    int otherWindowsShown() const;

    // Closes the editor as the host does, and waits until its window went;
    // after destroyHostWindow only closes it.
    void close();

    // Destroys the host's window, and with it the editor's inside it, as a
    // host may before it closes the editor; waits until the server has done
    // so. The editor is still open, but no longer on the screen.
    void destroyHostWindow();

private:
    struct Connection;

    VstHost& host;
    std::unique_ptr<Connection> connection;
    unsigned long hostWindow = 0;
    unsigned long editorWindow = 0;
};
