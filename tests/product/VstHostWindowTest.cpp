#include "BareServer.h"
#include "HostedEditor.h"
#include "VstHost.h"

#include "framework/core/platform/PreferencesFile.h"
#include "support/XServer.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

// A host that destroys its window, and with it the editor's inside it,
// before it closes the editor, as toolkit-based hosts may, and one that
// closes the editor first, with either renderer the preferences offer; on a
// bare X server (BareServer.h), where Xlib's default error handler ends the
// host at the first request about a window the server has destroyed.
namespace
{
// What the editor is at as its host closes it or destroys its window,
// whether the host gives it idle time between the two, as most do, and
// whether the host goes on calling the plug-in between the two, as one that
// sets the editor's scale as it lays out its window anew.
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
    bool callsBetween = false;
};

enum class Order
{
    destroyThenClose,
    closeThenDestroy,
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
    { HostWindowCycle::Showing::itsPanel, false, true },
    { HostWindowCycle::Showing::aRepaintToCome, true, true },
};

// A scale set after the window went, at once or after idle time.
const HostWindowCycle scaleCycles[] = {
    { HostWindowCycle::Showing::itsPanel, false, true },
    { HostWindowCycle::Showing::itsPanel, true, true },
    { HostWindowCycle::Showing::aRepaintToCome, false, true },
    { HostWindowCycle::Showing::aFrameJustPainted, true, true },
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

// The content scale a host sets through the vendor-specific call that hosts
// agreed on ('PreS', 'AeCs').
void setContentScale (VstHost& host, float scale)
{
    constexpr VstInt32 presonus = 0x50726553;
    constexpr VstIntPtr contentScale = 0x41654373;
    host.dispatch (effVendorSpecific, presonus, contentScale, nullptr, scale);
}

// What a host may ask of the plug-in whatever its window: a new scale and
// back, the editor's size, another program, a parameter, the state.
void callWithoutTheWindow (VstHost& host)
{
    setContentScale (host, 2.0f);
    host.dispatch (effEditIdle);
    ERect* rect = nullptr;
    host.dispatch (effEditGetRect, 0, 0, &rect);
    host.dispatch (effSetProgram, 0, 1);
    turnTheKnob (*host.effect);
    void* chunk = nullptr;
    host.dispatch (effGetChunk, 0, 0, &chunk);
    host.dispatch (effEditIdle);
    setContentScale (host, 1.0f);
    host.dispatch (effSetProgram, 0, 0);
}

// The editor opened, brought to what the cycle asks, and left in the order
// given, again and again in one host, with the renderer the preferences
// name.
template <std::size_t count>
void runHostWindowCycles (Order order, const char* renderer, const HostWindowCycle (&cycles)[count])
{
    if (const auto why = bareserver::cannotRunBecause (true); ! why.empty())
        GTEST_SKIP() << why;
    XSetErrorHandler (nullptr);
    const bool openGL = std::string (renderer) == "OpenGL Renderer";
    {
        PreferencesStore stored (preferences::getPreferencesFile(), -1);
        stored.setValue ("GfxEngine", renderer);
        ASSERT_TRUE (stored.save());
    }
    const bool destroyFirst = order == Order::destroyThenClose;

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
        const auto& step = cycles[static_cast<std::size_t> (cycle) % count];
        SCOPED_TRACE ("cycle " + std::to_string (cycle));
        xserver::movePointer (bareserver::bareBodyX, bareserver::bareBodyY);
        HostedEditor editor (host);
        ASSERT_TRUE (editor.isOpen());
        // The OpenGL context draws into a window of its own inside the
        // editor's.
        ASSERT_EQ (editor.innerWindows() > 0, openGL);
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
        if (step.callsBetween)
            callWithoutTheWindow (host);
        if (destroyFirst)
            editor.close();
        else
            editor.destroyHostWindow();
    }
    host.close();
}

// A host's way with its window and the editor, again and again: the order,
// the renderer the preferences name, and the cycles.
struct HostWindowRun
{
    const char* name;
    Order order;
    const char* renderer;
    bool setsAScale;
};

const HostWindowRun hostWindowRuns[] = {
    { "DestroysItsWindowBeforeClosingTheEditor", Order::destroyThenClose, "Software Renderer", false },
    { "ClosesTheEditorBeforeDestroyingItsWindow", Order::closeThenDestroy, "Software Renderer", false },
    { "DestroysItsWindowBeforeClosingTheOpenGLEditor", Order::destroyThenClose, "OpenGL Renderer", false },
    { "ClosesTheOpenGLEditorBeforeDestroyingItsWindow", Order::closeThenDestroy, "OpenGL Renderer", false },
    { "SetsAScaleAfterDestroyingItsWindow", Order::destroyThenClose, "Software Renderer", true },
    { "SetsAScaleAfterDestroyingTheOpenGLEditorsWindow", Order::destroyThenClose, "OpenGL Renderer", true },
};

void PrintTo (const HostWindowRun& run, std::ostream* out)
{
    *out << run.name;
}

std::string nameOf (const ::testing::TestParamInfo<HostWindowRun>& info)
{
    return info.param.name;
}

class EcholithVstHostWindowChild : public ::testing::TestWithParam<HostWindowRun>
{
};

class EcholithVstHostWindow : public ::testing::TestWithParam<HostWindowRun>
{
};
} // namespace

TEST_P (EcholithVstHostWindowChild, DISABLED_TheHostLives)
{
    const auto& run = GetParam();
    if (run.setsAScale)
        runHostWindowCycles (run.order, run.renderer, scaleCycles);
    else
        runHostWindowCycles (run.order, run.renderer, hostWindowCycles);
}

TEST_P (EcholithVstHostWindow, TheHostLives)
{
    bareserver::passesInAProcessOfItsOwn (std::string ("Hosts/EcholithVstHostWindowChild.DISABLED_TheHostLives/")
                                          + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P (Hosts, EcholithVstHostWindowChild, ::testing::ValuesIn (hostWindowRuns), nameOf);
INSTANTIATE_TEST_SUITE_P (Hosts, EcholithVstHostWindow, ::testing::ValuesIn (hostWindowRuns), nameOf);
