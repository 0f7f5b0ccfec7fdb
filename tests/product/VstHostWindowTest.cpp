#include "BareServer.h"
#include "HostedEditor.h"
#include "VstHost.h"

#include "support/XServer.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

// A host that destroys its window, and with it the editor's inside it,
// before it closes the editor, as toolkit-based hosts may, and one that
// closes the editor first; on a bare X server (BareServer.h), where Xlib's
// default error handler ends the host at the first request about a window
// the server has destroyed.
namespace
{
// What the editor is at as its host closes it or destroys its window, and
// whether the host gives it idle time between the two, as most do.
struct HostWindowCycle
{
    enum class Showing
    {
        itsPanel,
        aRepaintToCome,
        aFrameJustPainted,
        aTooltip,
        itsMenu,
    };
    Showing showing;
    bool idlesBetween;
};

// Long enough for the editor's tick, its frames and the tooltip's and
// menu's timers to run between the two steps.
constexpr int idleBetweenMs = 150;

// A host's idle calls just after the editor's tick (every 33 ms) and a
// frame (at 60 Hz) are due: the editor paints a change in the second.
constexpr int tickDueMs = 40;
constexpr int frameDueMs = 20;

const HostWindowCycle hostWindowCycles[] = {
    { HostWindowCycle::Showing::itsPanel, false },
    { HostWindowCycle::Showing::itsPanel, true },
    { HostWindowCycle::Showing::aRepaintToCome, true },
    { HostWindowCycle::Showing::aRepaintToCome, false },
    { HostWindowCycle::Showing::aFrameJustPainted, false },
    { HostWindowCycle::Showing::aTooltip, true },
    { HostWindowCycle::Showing::itsMenu, true },
};

constexpr int hostWindowCycleCount = 20;

// Whether the editor's first paint reached the screen, where the host's
// black window showed before.
bool showsThePanel()
{
    const auto screen = xserver::captureScreen (bareserver::knobX, bareserver::knobY, 1, 1);
    return ! screen.pixels.empty() && screen.pixels.front() != 0xff000000u;
}

// A knob the editor redraws at its next tick.
void turnTheKnob (AEffect& effect)
{
    const auto now = effect.getParameter (&effect, bareserver::knobParameter);
    effect.setParameter (&effect, bareserver::knobParameter, now < 0.5f ? 0.9f : 0.1f);
}

void bringAbout (HostedEditor& editor, VstHost& host, HostWindowCycle::Showing showing)
{
    switch (showing)
    {
        case HostWindowCycle::Showing::itsPanel: break;
        case HostWindowCycle::Showing::aRepaintToCome: turnTheKnob (*host.effect); break;
        case HostWindowCycle::Showing::aFrameJustPainted:
            // From a panel done with its first frames, turned twice: the
            // first turn's paint meets the frames of the panel's start.
            EXPECT_TRUE (editor.idleUntil ([] { return showsThePanel(); })) << "the panel never showed";
            for (int turn = 0; turn < 2; ++turn)
            {
                turnTheKnob (*host.effect);
                for (const auto pauseMs : { tickDueMs, frameDueMs })
                {
                    std::this_thread::sleep_for (std::chrono::milliseconds (pauseMs));
                    host.dispatch (effEditIdle);
                }
            }
            break;
        case HostWindowCycle::Showing::aTooltip:
            // Tips show only while the process has the focus.
            editor.focus();
            EXPECT_TRUE (bareserver::restUntilAWindowShows (editor, bareserver::presetNameX, bareserver::presetNameY))
                << "no tooltip showed";
            break;
        case HostWindowCycle::Showing::itsMenu:
            xserver::movePointer (bareserver::optionsButtonX, bareserver::optionsButtonY);
            xserver::setButton (1, true);
            xserver::setButton (1, false);
            EXPECT_TRUE (editor.idleUntil ([&] { return editor.otherWindowsShown() > 0; })) << "no menu showed";
            break;
    }
}

// The editor opened, brought to what the cycle asks, and left in the order
// given, again and again in one host.
void runHostWindowCycles (bool destroyFirst)
{
    if (const auto why = bareserver::cannotRunBecause (true); ! why.empty())
        GTEST_SKIP() << why;
    XSetErrorHandler (nullptr);

    // The host's main window beside the one it gives the editor, never
    // shown: a host lays it out anew as it drops the editor's panel, which
    // every client that watches the screen's windows hears of.
    const std::unique_ptr<Display, int (*) (Display*)> hostDisplay (XOpenDisplay (nullptr), XCloseDisplay);
    ASSERT_NE (hostDisplay, nullptr);
    const auto mainWindow =
        XCreateSimpleWindow (hostDisplay.get(), DefaultRootWindow (hostDisplay.get()), 0, 0, 400, 300, 0, 0, 0);
    // The atom a window manager makes on any desktop, before the plug-in's
    // JUCE connects: JUCE then asks for a window's state whenever it asks
    // whether the window is minimised.
    XInternAtom (hostDisplay.get(), "WM_STATE", False);

    VstHost host (ECHOLITH_VST_PLUGIN);
    ASSERT_NE (host.open (48000.0, 256), nullptr);
    for (int cycle = 0; cycle < hostWindowCycleCount; ++cycle)
    {
        const auto& step = hostWindowCycles[cycle % std::size (hostWindowCycles)];
        SCOPED_TRACE ("cycle " + std::to_string (cycle));
        xserver::movePointer (bareserver::bareBodyX, bareserver::bareBodyY);
        HostedEditor editor (host);
        ASSERT_TRUE (editor.isOpen());
        bringAbout (editor, host, step.showing);
        if (destroyFirst)
            editor.destroyHostWindow();
        else
            editor.close();
        if (step.idlesBetween)
        {
            XResizeWindow (hostDisplay.get(), mainWindow, 400 + cycle % 2, 300);
            XSync (hostDisplay.get(), False);
            editor.idleFor (idleBetweenMs);
        }
        if (destroyFirst)
            editor.close();
        else
            editor.destroyHostWindow();
    }
    host.close();
}
} // namespace

TEST (EcholithVstHostWindowChild, DISABLED_AHostThatDestroysItsWindowBeforeClosingTheEditorLives)
{
    runHostWindowCycles (true);
}

TEST (EcholithVstHostWindowChild, DISABLED_AHostThatClosesTheEditorBeforeDestroyingItsWindowLives)
{
    runHostWindowCycles (false);
}

TEST (EcholithVstHostWindow, AHostThatDestroysItsWindowBeforeClosingTheEditorLives)
{
    bareserver::passesInAProcessOfItsOwn (
        "EcholithVstHostWindowChild.DISABLED_AHostThatDestroysItsWindowBeforeClosingTheEditorLives");
}

TEST (EcholithVstHostWindow, AHostThatClosesTheEditorBeforeDestroyingItsWindowLives)
{
    bareserver::passesInAProcessOfItsOwn (
        "EcholithVstHostWindowChild.DISABLED_AHostThatClosesTheEditorBeforeDestroyingItsWindowLives");
}
