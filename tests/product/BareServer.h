#pragma once

#include "HostedEditor.h"

#include <string>

class XvfbServer;

// The plug-in's editor in a host on an X server of the test's own, with no
// window manager, where the window manager's atoms do not exist: a host
// that installs no X error handler of its own keeps Xlib's, which ends the
// process on the first X error. Such a host runs in a child process of the
// test, which tells whether it lived.
namespace bareserver
{
// Points of the panel at 100 %: the preset name, whose tooltip shows after
// a rest, the options button, the first knob, and the bare body above the
// plate, which has no tooltip.
constexpr int presetNameX = 186, presetNameY = 19;
constexpr int optionsButtonX = 772, optionsButtonY = 19;
constexpr int knobX = 78, knobY = 168;
constexpr int knobParameter = 0;
constexpr int bareBodyX = 400, bareBodyY = 60;

// A server of the child process's own, in $DISPLAY before the plug-in's
// JUCE opens its display: the X server of the test process may hold the
// window manager's atoms, made by other tests. It runs as long as the
// process, whose last display connections close only as it ends.
const XvfbServer& server();

// Why a test cannot run on that server here, empty when it can: the server
// cannot be had, or lacks the input the test fakes through it (when it
// fakes some). A server that did not come up also fails the test.
std::string cannotRunBecause (bool fakesInput);

// Runs the disabled test of the full name in a child process, and fails
// unless it passes there; skips where the kernel runs this executable only
// through an emulator.
void passesInAProcessOfItsOwn (const std::string& childTest);

// Rests the pointer on the point until a window of the plug-in beside the
// editor shows (a tooltip, a menu), or the time is up.
bool restUntilAWindowShows (HostedEditor& editor, int x, int y);
} // namespace bareserver
