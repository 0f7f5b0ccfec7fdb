#include "framework/ui/components/DialogWindowHints.h"
#include "support/UiTest.h"
#include "support/XServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace
{
unsigned long windowOfDialogHintsTest (juce::Component& component)
{
    return static_cast<unsigned long> (juce::pointer_sized_uint (component.getPeer()->getNativeHandle()));
}

bool holdsAtomOfDialogHintsTest (const std::vector<long>& items, const char* name)
{
    return std::find (items.begin(), items.end(), xserver::atom (name)) != items.end();
}

// Windows on the harness's bare display, none of them shown: what a
// window manager would read when the dialog is first mapped. Windows made
// inside others stand for a host's windows around a plug-in's editor, and
// WM_STATE on one of them for the client window a window manager framed.
// A request about a missing window would be an X error, which fails the
// test.
class DialogWindowHintsTest : public UiWindowTest
{
protected:
    void TearDown() override
    {
        closeWindows();
        UiWindowTest::TearDown();
    }

    void closeWindows()
    {
        // Inner windows first: each lies in the one made before it.
        while (! windows.empty())
            windows.pop_back();
    }

    // A component, on no desktop yet.
    juce::Component& component()
    {
        windows.push_back (std::make_unique<juce::Component>());
        return *windows.back();
    }

    // A window on the desktop, inside the given one or right under the root;
    // kept off the taskbar, as the framework's dialogs are.
    juce::Component& window (juce::Component* inside = nullptr)
    {
        auto& made = component();
        made.setSize (200, 100);
        made.addToDesktop (0, inside != nullptr ? inside->getPeer()->getNativeHandle() : nullptr);
        return made;
    }

    std::vector<std::unique_ptr<juce::Component>> windows;
};
} // namespace

TEST_F (DialogWindowHintsTest, MarksAModalDialogOfTheTopLevelWindowItsOwnerLiesIn)
{
    if (IsSkipped())
        return;
    struct Case
    {
        const char* what;
        // Makes the owner's windows; gives the owner and the window the
        // dialog is expected to be transient for, 0 for none.
        std::function<std::pair<juce::Component*, unsigned long> (juce::Component& dialog)> make;
    };
    const Case cases[] = {
        { "no owner", [] (juce::Component&) { return std::make_pair<juce::Component*> (nullptr, 0ul); } },
        { "an owner off the desktop", [this] (juce::Component&) { return std::make_pair (&component(), 0ul); } },
        { "a part of a top-level window",
          [this] (juce::Component&)
          {
              auto& top = window();
              auto& part = component();
              top.addAndMakeVisible (part);
              return std::make_pair (&part, windowOfDialogHintsTest (top));
          } },
        { "an editor a host holds two windows deep",
          [this] (juce::Component&)
          {
              auto& host = window();
              auto& editor = window (&window (&host));
              return std::make_pair (&editor, windowOfDialogHintsTest (host));
          } },
        { "an editor in a client a window manager framed",
          [this] (juce::Component&)
          {
              auto& client = window (&window());
              xserver::setWindowManagerState (windowOfDialogHintsTest (client), false);
              auto& editor = window (&window (&client));
              return std::make_pair (&editor, windowOfDialogHintsTest (client));
          } },
        { "a part of the dialog itself",
          [this] (juce::Component& dialog)
          {
              auto& part = component();
              dialog.addAndMakeVisible (part);
              return std::make_pair (&part, 0ul);
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& dialog = window();
        const auto [owner, expected] = c.make (dialog);
        const auto handle = windowOfDialogHintsTest (dialog);
        // What JUCE wrote (off the taskbar, where the display knew the
        // states' names when JUCE connected) stays beside modality.
        const auto statesBefore = xserver::windowProperty (handle, "_NET_WM_STATE");

        dialogwindowhints::markAsModalDialog (dialog, owner);

        EXPECT_EQ (xserver::windowProperty (handle, "_NET_WM_WINDOW_TYPE"),
                   std::vector<long> { xserver::atom ("_NET_WM_WINDOW_TYPE_DIALOG") });
        const auto states = xserver::windowProperty (handle, "_NET_WM_STATE");
        EXPECT_TRUE (holdsAtomOfDialogHintsTest (states, "_NET_WM_STATE_MODAL"));
        for (const auto state : statesBefore)
            EXPECT_NE (std::find (states.begin(), states.end(), state), states.end());
        const auto transientFor = xserver::windowProperty (handle, "WM_TRANSIENT_FOR");
        if (expected == 0)
            EXPECT_TRUE (transientFor.empty());
        else
            EXPECT_EQ (transientFor, std::vector<long> { static_cast<long> (expected) });
        closeWindows();
    }
}

TEST_F (DialogWindowHintsTest, MarksAWindowOnlyOnTheDesktop)
{
    if (IsSkipped())
        return;
    auto& owner = window();
    juce::Component notOnDesktop;
    dialogwindowhints::markAsModalDialog (notOnDesktop, &owner);
    // A part of a window is no window of its own.
    owner.addAndMakeVisible (notOnDesktop);
    dialogwindowhints::markAsModalDialog (notOnDesktop, nullptr);
    EXPECT_TRUE (xserver::windowProperty (windowOfDialogHintsTest (owner), "WM_TRANSIENT_FOR").empty());
    EXPECT_FALSE (holdsAtomOfDialogHintsTest (
        xserver::windowProperty (windowOfDialogHintsTest (owner), "_NET_WM_STATE"), "_NET_WM_STATE_MODAL"));
}
