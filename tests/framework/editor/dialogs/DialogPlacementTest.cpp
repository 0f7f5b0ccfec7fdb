#include "framework/editor/dialogs/NewFolderDialog.h"
#include "framework/ui/components/WorkArea.h"
#include "support/WindowMapTrace.h"
#include "support/WindowShowing.h"
#include "support/XServer.h"
#include "tests/framework/editor/partsets/PartsetTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
enum class PlacementDesktop
{
    bare,
    openbox,
    i3
};

unsigned long windowOfPlacementTest (juce::ComponentPeer& peer)
{
    return static_cast<unsigned long> (juce::pointer_sized_uint (peer.getNativeHandle()));
}

// Every kind of window the framework opens over an editor, opened through
// the commands and functions the editor and the preset browser use, on the
// bare test display, under a stacking window manager (openbox) and under a
// tiling one (i3). Another client traces each window as the X server shows
// it: a window manager keeps a window's first size and place, and decides
// at the first map whether a window floats, so a window must show at its
// final ones from its first map, saying from then on that it is a modal
// dialog of the editor's window. A tiling window manager that took a
// dialog for a window of its own would resize it to a tile.
class DialogPlacementTest : public PartsetTest, public testing::WithParamInterface<PlacementDesktop>
{
protected:
    struct Kind
    {
        const char* name;
        std::function<void()> open;
        // The area the dialog's content asks for; 0 for an alert, which
        // JUCE sizes to its text.
        int width, height;
    };

    void SetUp() override
    {
        if (! displayOpened())
            return;
        if (GetParam() != PlacementDesktop::bare)
        {
            windowManager = std::make_unique<DialogWindowManager> (GetParam() == PlacementDesktop::openbox
                                                                       ? DialogWindowManager::Kind::openbox
                                                                       : DialogWindowManager::Kind::i3);
            if (! windowManager->isManaging())
                GTEST_SKIP() << "no window manager (" << windowManager->getName() << ")";
        }
        // Made before the editor's window, so that it follows that window
        // too.
        trace = std::make_unique<WindowMapTrace>();
        if (! trace->isTracing())
            GTEST_SKIP() << "the X server does not record events (RECORD)";
        // At 100 %, whatever zoom an earlier test left stored: a dialog
        // larger than the screen is placed by the screen's edges.
        core.getProperties()->removeValue ("UiScale");
        PartsetTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The editor's window where the window manager put it (tiled, under
        // i3), where it stays: the dialogs are centred on it.
        auto& editorPeer = *editor->getPeer();
        const auto editorWindow = windowOfPlacementTest (editorPeer);
        ASSERT_TRUE (pumpUntil ([editorWindow] { return xserver::isViewable (editorWindow); }));
        ASSERT_TRUE (windowManager == nullptr || xserver::awaitWindowManagerRoundTrip (starvedMachineTimeoutMs));
        trace->read();
        // The test's window, unlike the framework's own, paints its first
        // image late (see framework/ui/components/FirstImage.h), and JUCE
        // may keep the place it read while the window manager framed the
        // window, the screen's corner. Asked for where the server has it, as
        // a host moves its window, JUCE hears the window manager's answer.
        if (const auto area = lastArea (editorWindow); area && editorPeer.getBounds() != *area)
            editorPeer.setBounds (*area, false);
        ASSERT_TRUE (settle (editorPeer));
    }

    void TearDown() override
    {
        PartsetTest::TearDown();
        trace.reset();
        windowManager.reset();
    }

    // Where the server last had the window, as the trace saw it.
    std::optional<juce::Rectangle<int>> lastArea (unsigned long window) const
    {
        for (const auto& showing : trace->showings())
            if (showing.window == window)
            {
                const auto& area = showing.later.empty() ? showing.first : showing.later.back();
                return juce::Rectangle<int> (area.x, area.y, area.width, area.height);
            }
        return std::nullopt;
    }

    // Waits until the window stands where it stays: the window manager has
    // handled all it was sent, JUCE knows the window where the server has
    // it, and the window manager has handled what JUCE asked on learning
    // that. Each step waits for an answer, never for time to pass.
    testing::AssertionResult settle (juce::ComponentPeer& peer)
    {
        const auto roundTrip = [this]
        { return windowManager == nullptr || xserver::awaitWindowManagerRoundTrip (starvedMachineTimeoutMs); };
        if (! roundTrip())
            return testing::AssertionFailure() << windowManager->getName() << " did not answer";
        const auto window = windowOfPlacementTest (peer);
        std::optional<juce::Rectangle<int>> area;
        const auto known = [this, &peer, &area, window]
        {
            trace->read();
            area = lastArea (window);
            return area && peer.getBounds() == *area;
        };
        if (! pumpUntil (known))
            return testing::AssertionFailure()
                   << "the window stands at " << peer.getBounds().toString() << " for JUCE, at "
                   << (area ? area->toString() : "none") << " for the server";
        // A round trip on JUCE's own connection (it asks for the focus),
        // which sends on whatever JUCE asked meanwhile.
        peer.isFocused();
        if (! roundTrip())
            return testing::AssertionFailure() << windowManager->getName() << " did not answer";
        trace->read();
        return testing::AssertionSuccess();
    }

    // What a window manager reads of the window when it maps it: a modal
    // dialog, transient for the editor's window.
    testing::AssertionResult saysItIsAModalDialogOfTheEditor (unsigned long window)
    {
        const auto type = xserver::windowProperty (window, "_NET_WM_WINDOW_TYPE");
        if (type != std::vector<long> { xserver::atom ("_NET_WM_WINDOW_TYPE_DIALOG") })
            return testing::AssertionFailure() << "the window's type is no dialog's";
        const auto owner = static_cast<long> (windowOfPlacementTest (*editor->getPeer()));
        if (xserver::windowProperty (window, "WM_TRANSIENT_FOR") != std::vector<long> { owner })
            return testing::AssertionFailure() << "the window is not transient for the editor's window " << owner;
        const auto states = xserver::windowProperty (window, "_NET_WM_STATE");
        if (std::find (states.begin(), states.end(), xserver::atom ("_NET_WM_STATE_MODAL")) == states.end())
            return testing::AssertionFailure() << "the window is not modal";
        return testing::AssertionSuccess();
    }

    static juce::Rectangle<int> framedOfPlacementTest (unsigned long window)
    {
        const auto framed = xserver::framedArea (window);
        return { framed.x, framed.y, framed.width, framed.height };
    }

    // The window with the window manager's frame around it, as the server
    // has it, lies whole in the work area around the editor.
    testing::AssertionResult framedInsideTheWorkArea (unsigned long window)
    {
        const auto workArea = workarea::around (editor->getScreenBounds());
        const auto framed = framedOfPlacementTest (window);
        if (! workArea.contains (framed))
            return testing::AssertionFailure()
                   << "framed at " << framed.toString() << ", outside the work area " << workArea.toString();
        return testing::AssertionSuccess();
    }

    // A tiling window manager (i3) tells nobody the size of the frame it
    // puts around a floating window, puts the frame where the window asked
    // its own area to stand, and takes the frame off a window whose hints
    // ask for none only once it showed. What holds there: the window floats
    // at its own size from its first map on, never resized to a tile, and
    // stands centred over the editor, inside the work area less JUCE's
    // 12 px, as far as the frame it could not allow for moved it.
    testing::AssertionResult floatedOverTheEditor (const std::vector<WindowMapTrace::Showing>& showings,
                                                   juce::TopLevelWindow& window, juce::Point<int> contentSize)
    {
        const auto own = window.getScreenBounds();
        if (showings.size() != 1)
            return testing::AssertionFailure() << "the window showed " << showings.size() << " times";
        auto areas = showings.front().later;
        areas.push_back (showings.front().first);
        for (const auto& area : areas)
            if (area.width != own.getWidth() || area.height != own.getHeight()
                || (! contentSize.isOrigin() && (area.width != contentSize.x || area.height != contentSize.y)))
                return testing::AssertionFailure() << "showed at " << area.width << "x" << area.height << ", not at "
                                                   << own.getWidth() << "x" << own.getHeight();

        const auto room = workarea::around (editor->getScreenBounds()).reduced (12);
        auto centred = own.withCentre (editor->getScreenBounds().getCentre());
        centred.setPosition (
            juce::jlimit (room.getX(), juce::jmax (room.getX(), room.getRight() - own.getWidth()), centred.getX()),
            juce::jlimit (room.getY(), juce::jmax (room.getY(), room.getBottom() - own.getHeight()), centred.getY()));
        const auto framed = framedOfPlacementTest (juce::pointer_sized_uint (window.getPeer()->getNativeHandle()));
        const auto offset = framed.getCentre() - centred.getCentre();
        if (std::abs (offset.x) > (framed.getWidth() - own.getWidth()) / 2 + 1
            || std::abs (offset.y) > (framed.getHeight() - own.getHeight()) / 2 + 1)
            return testing::AssertionFailure()
                   << "framed at " << framed.toString() << " for " << centred.toString() << " centred over the editor";
        return testing::AssertionSuccess();
    }

    // The window that opened last: a dialog's, or an alert.
    static juce::TopLevelWindow* shownWindow()
    {
        if (auto* alert = findModal<juce::AlertWindow>())
            return alert;
        return findModal<WexModalDialogWindow>();
    }

    // Opens the kind, waits until the window is active and settled, then
    // checks how it showed; closes it again.
    void openAndCheck (const Kind& kind, bool screenshot)
    {
        trace->read();
        trace->clearShowings();
        kind.open();
        juce::Component::SafePointer<juce::TopLevelWindow> window (shownWindow());
        ASSERT_NE (window, nullptr);
        ASSERT_TRUE (pumpUntil (
            [&window]
            {
                auto* peer = window != nullptr ? window->getPeer() : nullptr;
                return peer != nullptr && xserver::isViewable (windowOfPlacementTest (*peer)) && peer->isFocused();
            }));
        ASSERT_TRUE (settle (*window->getPeer()));

        const auto handle = windowOfPlacementTest (*window->getPeer());
        auto showings = trace->showings();
        showings.erase (std::remove_if (showings.begin(), showings.end(),
                                        [handle] (const auto& showing) { return showing.window != handle; }),
                        showings.end());
        if (GetParam() == PlacementDesktop::i3)
            EXPECT_TRUE (floatedOverTheEditor (showings, *window, { kind.width, kind.height }));
        else
            EXPECT_TRUE (showedWholeOnce (showings, *window, editor->getScreenBounds(), { kind.width, kind.height }));
        EXPECT_TRUE (framedInsideTheWorkArea (handle));
        EXPECT_TRUE (saysItIsAModalDialogOfTheEditor (handle));

        if (screenshot)
            shootScreen (window->getScreenBounds(), kind.name);

        window->exitModalState (0);
        EXPECT_TRUE (pumpUntil ([&window] { return window == nullptr; }));
    }

    void shootScreen (juce::Rectangle<int> dialogArea, const char* name)
    {
        if (! screenshotsWanted())
            return;
        // The window manager's framing exposed the window anew: captured
        // once JUCE has painted it again, as JUCE paints it into an image.
        auto* shown = shownWindow();
        if (shown != nullptr)
        {
            const auto own = paint (*shown);
            pumpUntil (
                [&own, dialogArea]
                {
                    const auto onScreen = captureScreen (dialogArea);
                    if (! onScreen.isValid())
                        return false;
                    for (int i = 1; i < 4; ++i)
                    {
                        const juce::Point<int> at (own.getWidth() * i / 4, own.getHeight() * i / 4);
                        if (own.getPixelAt (at.x, at.y) != onScreen.getPixelAt (at.x, at.y))
                            return false;
                    }
                    return true;
                });
        }
        const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
        const auto area = dialogArea.getUnion (editor->getScreenBounds()).expanded (32).getIntersection (screen);
        const auto image = captureScreen (area);
        ASSERT_TRUE (image.isValid());
        const char* const desktops[] = { "-bare", "-openbox", "-i3" };
        saveScreenshot (image, juce::String ("dialog-on-screen-") + name + desktops[static_cast<int> (GetParam())]);
    }

    std::vector<Kind> kinds()
    {
        return {
            { "new-folder",
              [this]
              {
                  // Closed before anything is made.
                  const auto parent = juce::File::getSpecialLocation (juce::File::tempDirectory);
                  showNewFolderDialog (parent.getFullPathName(), nullptr, editor.get(), {});
              },
              GenericNameDialog::width, GenericNameDialog::height },
            { "partset-save", [this] { core.handleUICommand (1024, PartsetTestProcessor::ampId); },
              GenericNameDialog::width, GenericNameDialog::height },
            { "preferences", [this] { core.handleUICommand (1007, 0); }, 600, 640 },
            { "about", [this] { core.handleUICommand (1012, 0); }, 400, 300 },
            { "alert",
              [this] {
                  showMessageAlert (juce::MessageBoxIconType::WarningIcon, "Folder could not be created.", nullptr,
                                    editor.get());
              },
              0, 0 },
        };
    }

    std::unique_ptr<DialogWindowManager> windowManager;
    std::unique_ptr<WindowMapTrace> trace;
};

std::string nameOfPlacementDesktop (const testing::TestParamInfo<PlacementDesktop>& info)
{
    const char* const names[] = { "Bare", "Openbox", "I3" };
    return names[static_cast<int> (info.param)];
}
} // namespace

// Each kind a few times over: the fault showed in some openings only.
TEST_P (DialogPlacementTest, EveryWindowShowsAtItsFinalSizeAndPlaceFromItsFirstMapAsADialogOfTheEditor)
{
    constexpr int rounds = 4;
    for (int round = 0; round < rounds; ++round)
        for (const auto& kind : kinds())
        {
            SCOPED_TRACE (std::string (kind.name) + ", round " + std::to_string (round));
            openAndCheck (kind, round == 0);
            if (HasFatalFailure())
                return;
        }
}

INSTANTIATE_TEST_SUITE_P (Desktops, DialogPlacementTest,
                          testing::Values (PlacementDesktop::bare, PlacementDesktop::openbox, PlacementDesktop::i3),
                          nameOfPlacementDesktop);
