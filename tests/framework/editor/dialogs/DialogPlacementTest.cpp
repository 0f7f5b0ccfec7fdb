#include "framework/editor/dialogs/NewFolderDialog.h"
#include "support/WindowMapTrace.h"
#include "support/WindowShowing.h"
#include "support/XServer.h"
#include "tests/framework/editor/partsets/PartsetTestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
enum class PlacementDesktop
{
    bare,
    openbox
};

// Every kind of window the framework opens over an editor, opened through
// the commands and functions the editor and the preset browser use, on the
// bare test display and under openbox. Another client traces each window
// as the X server shows it: a window manager keeps a window's first size
// and place, so a window must show at its final ones from its first map.
class DialogPlacementTest : public PartsetTest, public testing::WithParamInterface<PlacementDesktop>
{
protected:
    // Long enough for a window manager on a busy machine.
    static constexpr int shownTimeoutMs = 20000;
    // A window put somewhere else after it showed was seen within this.
    static constexpr int settleMs = 300;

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
        if (GetParam() == PlacementDesktop::openbox)
        {
            windowManager = std::make_unique<DialogWindowManager>();
            if (! windowManager->isManaging())
                GTEST_SKIP() << "no window manager (openbox)";
        }
        // At 100 %, whatever zoom an earlier test left stored: a dialog
        // larger than the screen is placed by the screen's edges.
        core.getProperties()->removeValue ("UiScale");
        PartsetTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        trace = std::make_unique<WindowMapTrace>();
        if (! trace->isTracing())
            GTEST_SKIP() << "the X server does not record events (RECORD)";
        // The editor's window under the window manager's frame, where it
        // stays: the dialogs are centred on it.
        const auto editorWindow = juce::pointer_sized_uint (editor->getPeer()->getNativeHandle());
        ASSERT_TRUE (pumpUntil ([editorWindow] { return xserver::isViewable (editorWindow); }, shownTimeoutMs));
        pumpUntil ([] { return false; }, settleMs);
    }

    void TearDown() override
    {
        trace.reset();
        PartsetTest::TearDown();
        windowManager.reset();
    }

    // The window that opened last: a dialog's, or an alert.
    static juce::TopLevelWindow* shownWindow()
    {
        if (auto* alert = findModal<juce::AlertWindow>())
            return alert;
        return findModal<WexModalDialogWindow>();
    }

    // Opens the kind, waits until the window is active, then checks how it
    // showed; closes it again.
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
                return peer != nullptr && xserver::isViewable (juce::pointer_sized_uint (peer->getNativeHandle()))
                       && peer->isFocused();
            },
            shownTimeoutMs));
        pumpUntil ([] { return false; }, settleMs);
        trace->read();

        EXPECT_TRUE (
            showedWholeOnce (trace->showings(), *window, editor->getScreenBounds(), { kind.width, kind.height }));

        if (screenshot)
            shootScreen (window->getScreenBounds(), kind.name);

        window->exitModalState (0);
        EXPECT_TRUE (pumpUntil ([&window] { return window == nullptr; }));
    }

    void shootScreen (juce::Rectangle<int> dialogArea, const char* name)
    {
        if (! screenshotsWanted())
            return;
        const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
        const auto area = dialogArea.getUnion (editor->getScreenBounds()).expanded (32).getIntersection (screen);
        const auto image = captureScreen (area);
        ASSERT_TRUE (image.isValid());
        saveScreenshot (image, juce::String ("dialog-on-screen-") + name
                                   + (GetParam() == PlacementDesktop::openbox ? "-openbox" : "-bare"));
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
} // namespace

// Each kind a few times over: the fault showed in some openings only.
TEST_P (DialogPlacementTest, EveryWindowShowsAtItsFinalSizeAndPlaceFromItsFirstMap)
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
                          testing::Values (PlacementDesktop::bare, PlacementDesktop::openbox),
                          [] (const testing::TestParamInfo<PlacementDesktop>& info)
                          { return info.param == PlacementDesktop::openbox ? "Openbox" : "Bare"; });
