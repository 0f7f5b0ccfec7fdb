#include "HostedEditor.h"
#include "VstHost.h"

#include "framework/core/platform/PreferencesFile.h"
#include "support/ChildTestRun.h"
#include "support/XServer.h"
#include "support/XvfbServer.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// The editor in a host on an X server with no window manager, where the
// window manager's atoms do not exist. A host that installs no X error
// handler of its own keeps Xlib's, which ends the process on the first X
// error: the editor must cause none, from opening to closing.
namespace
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
const XvfbServer& bareServer()
{
    static const XvfbServer server (1280, 1024);
    if (server.getError().empty() && server.getSkipReason().empty())
        setenv ("DISPLAY", server.getDisplay().c_str(), 1);
    return server;
}

std::string describeXErrors (const std::vector<xserver::Error>& errors)
{
    std::ostringstream text;
    for (const auto& error : errors)
        text << "\n  " << error.text << " (request " << error.requestCode << "." << error.minorCode << ")";
    return text.str();
}

bool runsUnderAnEmulator()
{
    return std::string (ECHOLITH_TEST_EMULATOR).size() > 0;
}

// Rests the pointer on the point until a window of the plug-in beside the
// editor shows (a tooltip, a menu), or the time is up.
bool restUntilAWindowShows (HostedEditor& editor, int x, int y)
{
    xserver::movePointer (x, y);
    return editor.idleUntil ([&] { return editor.otherWindowsShown() > 0; });
}

void pressAndIdle (HostedEditor& editor, const std::vector<unsigned long>& keysyms)
{
    xserver::pressKeys (keysyms);
    editor.idleFor (100);
}
} // namespace

TEST (EcholithVstXErrorsChild, DISABLED_AHostWithXlibsOwnErrorHandlerSurvivesTheEditor)
{
    const auto& server = bareServer();
    if (! server.getSkipReason().empty())
        GTEST_SKIP() << server.getSkipReason();
    ASSERT_TRUE (server.getError().empty()) << server.getError();
    XSetErrorHandler (nullptr);

    VstHost host (ECHOLITH_VST_PLUGIN);
    ASSERT_NE (host.open (48000.0, 256), nullptr);
    {
        HostedEditor editor (host);
        ASSERT_TRUE (editor.isOpen());
        editor.focus();
        pressAndIdle (editor, { XK_a });
    }
    host.close();
}

TEST (EcholithVstXErrorsChild, DISABLED_TheEditorCausesNoXErrorFromOpeningToClosing)
{
    const auto& server = bareServer();
    if (! server.getSkipReason().empty())
        GTEST_SKIP() << server.getSkipReason();
    ASSERT_TRUE (server.getError().empty()) << server.getError();
    if (! xserver::canFakeInput())
        GTEST_SKIP() << "the X server or this build has no XTEST";
    {
        PreferencesStore stored (preferences::getPreferencesFile(), -1);
        stored.setValue ("UiScale", 1.5);
        ASSERT_TRUE (stored.save());
    }
    const auto firstError = xserver::errorCount();

    VstHost host (ECHOLITH_VST_PLUGIN);
    ASSERT_NE (host.open (48000.0, 256), nullptr);
    {
        HostedEditor editor (host);
        ASSERT_TRUE (editor.isOpen());
        EXPECT_EQ (editor.width(), 1188);

        // Keys, and the one that takes the zoom back to 100 %.
        editor.focus();
        const unsigned long keys[] = { XK_a, XK_space, XK_Tab, XK_Left, XK_adiaeresis };
        for (const auto key : keys)
            pressAndIdle (editor, { key });
        xserver::pressKeys ({ XK_Control_L, XK_Shift_L, XK_r });
        EXPECT_TRUE (editor.idleUntil ([&] { return editor.width() == 792; })) << editor.width();

        // A knob turned with the mouse.
        auto* effect = host.effect;
        const auto valueBefore = effect->getParameter (effect, knobParameter);
        xserver::movePointer (knobX, knobY);
        xserver::setButton (1, true);
        xserver::movePointer (knobX, knobY - 40);
        xserver::setButton (1, false);
        EXPECT_TRUE (editor.idleUntil ([&] { return effect->getParameter (effect, knobParameter) != valueBefore; }))
            << "the knob did not turn";

        EXPECT_TRUE (restUntilAWindowShows (editor, presetNameX, presetNameY)) << "no tooltip showed";
        xserver::movePointer (bareBodyX, bareBodyY);
        EXPECT_TRUE (editor.idleUntil ([&] { return editor.otherWindowsShown() == 0; }));

        // The options menu, and the preferences dialog by its key.
        xserver::movePointer (optionsButtonX, optionsButtonY);
        xserver::setButton (1, true);
        xserver::setButton (1, false);
        EXPECT_TRUE (editor.idleUntil ([&] { return editor.otherWindowsShown() > 0; })) << "no menu showed";
        pressAndIdle (editor, { XK_Escape });
        xserver::movePointer (bareBodyX, bareBodyY);
        EXPECT_TRUE (editor.idleUntil ([&] { return editor.otherWindowsShown() == 0; }));
        editor.focus();
        xserver::pressKeys ({ XK_Control_L, XK_comma });
        EXPECT_TRUE (editor.idleUntil ([&] { return editor.otherWindowsShown() > 0; })) << "no dialog showed";
        editor.idleFor (300);
    }
    host.close();

    const auto errors = xserver::errorsSince (firstError);
    EXPECT_TRUE (errors.empty()) << errors.size() << " X errors:" << describeXErrors (errors);
}

TEST (EcholithVstXErrors, AHostWithXlibsOwnErrorHandlerSurvivesTheEditor)
{
    if (runsUnderAnEmulator())
        GTEST_SKIP() << "the check runs this executable again, which the kernel here runs only through "
                     << ECHOLITH_TEST_EMULATOR;
    EXPECT_TRUE (childtests::pass ("EcholithVstXErrorsChild.DISABLED_AHostWithXlibsOwnErrorHandlerSurvivesTheEditor",
                                   childtests::environmentWithoutGoogleTest()));
}

TEST (EcholithVstXErrors, TheEditorCausesNoXErrorFromOpeningToClosing)
{
    if (runsUnderAnEmulator())
        GTEST_SKIP() << "the check runs this executable again, which the kernel here runs only through "
                     << ECHOLITH_TEST_EMULATOR;
    EXPECT_TRUE (childtests::pass ("EcholithVstXErrorsChild.DISABLED_TheEditorCausesNoXErrorFromOpeningToClosing",
                                   childtests::environmentWithoutGoogleTest()));
}
