// JUCE's own switch for code that talks to the X server beside it: it
// declares JUCE's X connection and its table of Xlib functions. Xlib's
// macros clash with other files' names, so this file builds on its own.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "framework/ui/components/DialogWindowHints.h"

#include "framework/ui/components/XDisplayAccess.h"

#include <algorithm>
#include <vector>

namespace
{
using juce::X11Symbols;
namespace xutil = juce::XWindowSystemUtilities;

// Deeper than any host nests its windows: a tree deeper than this is taken
// for one without a top-level window.
constexpr int deepestTree = 64;

// More states than a window has: the rest of a longer list is not kept.
constexpr long mostStates = 64;

bool hasProperty (::Display* connection, ::Window window, Atom property)
{
    if (property == None)
        return false;
    const xutil::GetXProperty value (connection, window, property, 0, 1, false, AnyPropertyType);
    return value.success && value.actualType != None;
}

// The client window the window lies in, as ICCCM finds it: the first one
// up the tree that a window manager marked with WM_STATE; without a window
// manager, the one right under the root. None where the tree cannot be
// read. The server is held by the caller.
::Window topLevelOf (::Display* connection, ::Window window)
{
    auto& x = *X11Symbols::getInstance();
    const auto root = xdisplay::rootWindow (connection);
    const auto managedState = xutil::Atoms::getIfExists (connection, "WM_STATE");
    for (int depth = 0; depth < deepestTree; ++depth)
    {
        if (hasProperty (connection, window, managedState))
            return window;
        ::Window treeRoot = None;
        ::Window parent = None;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (x.xQueryTree (connection, window, &treeRoot, &parent, &children, &count) == 0)
            return None;
        if (children != nullptr)
            x.xFree (children);
        if (parent == root)
            return window;
        if (parent == None)
            return None;
        window = parent;
    }
    return None;
}

// The window's states as JUCE wrote them when it made the window (kept off
// the taskbar, above others), with modality added.
std::vector<long> statesWithModal (::Display* connection, ::Window window, Atom stateProperty)
{
    std::vector<long> states;
    {
        const xutil::GetXProperty current (connection, window, stateProperty, 0, mostStates, false, XA_ATOM);
        if (current.success && current.actualType == XA_ATOM && current.actualFormat == 32)
        {
            // Format 32 items come as longs, whatever the word size.
            const auto* atoms = reinterpret_cast<const long*> (current.data);
            states.assign (atoms, atoms + current.numItems);
        }
    }
    const auto modal = static_cast<long> (xutil::Atoms::getCreating (connection, "_NET_WM_STATE_MODAL"));
    if (std::find (states.begin(), states.end(), modal) == states.end())
        states.push_back (modal);
    return states;
}

void writeAtoms (::Display* connection, ::Window window, Atom property, Atom type, const std::vector<long>& items)
{
    X11Symbols::getInstance()->xChangeProperty (connection, window, property, type, 32, PropModeReplace,
                                                reinterpret_cast<const unsigned char*> (items.data()),
                                                static_cast<int> (items.size()));
}
}

namespace dialogwindowhints
{
void markAsModalDialog (juce::Component& window, juce::Component* owner)
{
    auto* connection = xdisplay::connection();
    auto* peer = window.getPeer();
    if (connection == nullptr || peer == nullptr || ! window.isOnDesktop())
        return;
    auto& x = *X11Symbols::getInstance();
    const auto dialog = xdisplay::windowOf (*peer);
    auto* ownerPeer = owner != nullptr ? owner->getPeer() : nullptr;

    const xutil::ScopedXLock lock;
    if (ownerPeer != nullptr && ownerPeer != peer)
    {
        // Held while the tree is walked: a host may destroy its windows, and
        // with them the owner's, between two requests, and a request about a
        // window gone is an X error, which ends a process without a handler.
        x.xGrabServer (connection);
        const auto topLevel = topLevelOf (connection, xdisplay::windowOf (*ownerPeer));
        x.xUngrabServer (connection);
        if (topLevel != None)
            writeAtoms (connection, dialog, XA_WM_TRANSIENT_FOR, XA_WINDOW, { static_cast<long> (topLevel) });
    }
    writeAtoms (connection, dialog, xutil::Atoms::getCreating (connection, "_NET_WM_WINDOW_TYPE"), XA_ATOM,
                { static_cast<long> (xutil::Atoms::getCreating (connection, "_NET_WM_WINDOW_TYPE_DIALOG")) });
    const auto stateProperty = xutil::Atoms::getCreating (connection, "_NET_WM_STATE");
    writeAtoms (connection, dialog, stateProperty, XA_ATOM, statesWithModal (connection, dialog, stateProperty));
    x.xFlush (connection);
}
}
