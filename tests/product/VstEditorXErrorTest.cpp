/*
 * Drives the plug-in's editor with faked keys and mouse input and checks the X errors that come of
 * it. Each scenario is a DISABLED_ child test, and an enabled test hands the child's full name to
 * bareserver::passesInAProcessOfItsOwn. In a child the editor lives in an inner scope, so it goes
 * before host.close(). The error list is read last, so that errors from closing count too.
 */
#include "BareServer.h"
#include "HostedEditor.h"
#include "VstHost.h"

#include "framework/core/platform/PreferencesFile.h"
#include "support/XServer.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <sstream>
#include <string>
#include <vector>

// The editor in a host on a bare X server (support in BareServer.h): it
// must cause no X error, from opening to closing.
namespace
{
// Each error starts a line of its own, so the text can follow "X errors:" directly; no errors give
// an empty string.
std::string describeXErrors (const std::vector<xserver::Error>& errors)
{
    std::ostringstream text;
    for (const auto& error : errors)
        text << "\n  " << error.text << " (request " << error.requestCode << "." << error.minorCode << ")";
    return text.str();
}

void pressAndIdle (HostedEditor& editor, const std::vector<unsigned long>& keysyms)
{
    xserver::pressKeys (keysyms);
    editor.idleFor (100);
}
} // namespace

TEST (EcholithVstXErrorsChild, DISABLED_AHostWithXlibsOwnErrorHandlerSurvivesTheEditor)
{
    if (const auto why = bareserver::cannotRunBecause (false); ! why.empty())
        GTEST_SKIP() << why;
    // Null restores Xlib's default handler, which ends the process at the first error. Surviving
    // to the end is therefore the check itself. The handler is process-wide.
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
    if (const auto why = bareserver::cannotRunBecause (true); ! why.empty())
        GTEST_SKIP() << why;
    {
        // Must be saved before the plug-in is opened, so that the editor starts at this scale: 792
        // * 1.5 = 1188 pixels wide, as expected below.
        PreferencesStore stored (preferences::getPreferencesFile(), -1);
        stored.setValue ("UiScale", 1.5);
        ASSERT_TRUE (stored.save());
    }
    // Marks where this test's errors begin; those counted earlier are left out of the final check.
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
        // Read before the drag, since the check accepts any change from it, whichever way the knob
        // turns.
        const auto valueBefore = effect->getParameter (effect, bareserver::knobParameter);
        xserver::movePointer (bareserver::knobX, bareserver::knobY);
        xserver::setButton (1, true);
        // The move comes while the button is down, which makes it a drag of 40 pixels upwards.
        xserver::movePointer (bareserver::knobX, bareserver::knobY - 40);
        xserver::setButton (1, false);
        EXPECT_TRUE (
            editor.idleUntil ([&] { return effect->getParameter (effect, bareserver::knobParameter) != valueBefore; }))
            << "the knob did not turn";

        EXPECT_TRUE (bareserver::restUntilAWindowShows (editor, bareserver::presetNameX, bareserver::presetNameY))
            << "no tooltip showed";
        // The tooltip must be gone before the menu is asked for: a window still showing would
        // satisfy the menu's check. The same wait after Escape keeps the menu from passing for the
        // dialog.
        xserver::movePointer (bareserver::bareBodyX, bareserver::bareBodyY);
        EXPECT_TRUE (editor.idleUntil ([&] { return editor.otherWindowsShown() == 0; }));

        // The options menu, and the preferences dialog by its key.
        xserver::movePointer (bareserver::optionsButtonX, bareserver::optionsButtonY);
        xserver::setButton (1, true);
        xserver::setButton (1, false);
        EXPECT_TRUE (editor.idleUntil ([&] { return editor.otherWindowsShown() > 0; })) << "no menu showed";
        pressAndIdle (editor, { XK_Escape });
        xserver::movePointer (bareserver::bareBodyX, bareserver::bareBodyY);
        EXPECT_TRUE (editor.idleUntil ([&] { return editor.otherWindowsShown() == 0; }));
        editor.focus();
        xserver::pressKeys ({ XK_Control_L, XK_comma });
        EXPECT_TRUE (editor.idleUntil ([&] { return editor.otherWindowsShown() > 0; })) << "no dialog showed";
        // Nothing closes the dialog, so the editor is destroyed with it still showing.
        editor.idleFor (300);
    }
    host.close();

    const auto errors = xserver::errorsSince (firstError);
    EXPECT_TRUE (errors.empty()) << errors.size() << " X errors:" << describeXErrors (errors);
}

// The string must match the child's suite and test name, so rename them together.
TEST (EcholithVstXErrors, AHostWithXlibsOwnErrorHandlerSurvivesTheEditor)
{
    bareserver::passesInAProcessOfItsOwn (
        "EcholithVstXErrorsChild.DISABLED_AHostWithXlibsOwnErrorHandlerSurvivesTheEditor");
}

TEST (EcholithVstXErrors, TheEditorCausesNoXErrorFromOpeningToClosing)
{
    bareserver::passesInAProcessOfItsOwn (
        "EcholithVstXErrorsChild.DISABLED_TheEditorCausesNoXErrorFromOpeningToClosing");
}
