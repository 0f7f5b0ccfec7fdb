#include "framework/ui/widgets/PerFrame.h"
#include "support/UiTest.h"
#include "support/XServer.h"
#include "tests/framework/editor/TestEditor.h"

#include <memory>

// The editor's tick wakes the process: quickly while something moves,
// slowly while all is still, and not at all while the editor is hidden.
namespace
{
class EditorTickTest : public UiWindowTest
{
protected:
    TestProcessor core;
};

struct MovingPicture : PerFrame::Listener
{
    explicit MovingPicture (PerFrame& list)
        : frames (list)
    {
    }
    void perFrameUpdate() override
    {
        ++calls;
        if (moving)
            frames.requestNextFrame();
    }
    PerFrame& frames;
    bool moving = false;
    int calls = 0;
};

TEST_F (EditorTickTest, TicksEveryFrameOnlyWhileSomethingMoves)
{
    auto editor = std::make_unique<TestEditor> (core);
    openWindow (*editor);
    MovingPicture picture (editor->getPerFrame());
    editor->getPerFrame().addListener (&picture);

    ASSERT_TRUE (pumpUntil ([&] { return picture.calls > 0 && editor->getTimerInterval() == 100; }));
    picture.moving = true;
    ASSERT_TRUE (pumpUntil ([&] { return editor->getTimerInterval() == 33; }));

    // A parameter moved by the host counts as movement too.
    picture.moving = false;
    ASSERT_TRUE (pumpUntil ([&] { return editor->getTimerInterval() == 100; }));
    core.setParameter (0, 0.3f);
    ASSERT_TRUE (pumpUntil ([&] { return editor->getTimerInterval() == 33; }));
    editor->getPerFrame().removeListener (&picture);
}

TEST_F (EditorTickTest, AHiddenEditorStopsTickingAndStartsAgainWhenShown)
{
    auto editor = std::make_unique<TestEditor> (core);
    openWindow (*editor);
    MovingPicture picture (editor->getPerFrame());
    picture.moving = true;
    editor->getPerFrame().addListener (&picture);
    ASSERT_TRUE (pumpUntil ([&] { return picture.calls > 0; }));

    auto* const window = editor->getParentComponent();
    ASSERT_NE (window, nullptr);
    window->setVisible (false);
    EXPECT_FALSE (editor->isTimerRunning());
    const auto callsWhileHidden = picture.calls;
    pumpUntil ([] { return false; }, 200);
    EXPECT_EQ (picture.calls, callsWhileHidden);

    window->setVisible (true);
    EXPECT_TRUE (editor->isTimerRunning());
    EXPECT_TRUE (pumpUntil ([&] { return picture.calls > callsWhileHidden; }));

    editor->setVisible (false);
    EXPECT_FALSE (editor->isTimerRunning());
    editor->getPerFrame().removeListener (&picture);
}

// Off the screen (painted into images, as tests and hosts before opening
// the window do) the editor keeps ticking.
TEST_F (EditorTickTest, AnEditorWithoutAWindowKeepsTicking)
{
    TestEditor editor (core);
    EXPECT_TRUE (editor.isTimerRunning());
    MovingPicture picture (editor.getPerFrame());
    editor.getPerFrame().addListener (&picture);
    EXPECT_TRUE (pumpUntil ([&] { return picture.calls >= 2; }));
    editor.getPerFrame().removeListener (&picture);
}

// Whether a window is minimised is a round trip to the X server, which cost
// a still tick more than all its other work: the tick asks once a second.
TEST_F (EditorTickTest, AStillEditorAsksTheXServerForTheWindowsStateOnlyOnceASecond)
{
    auto editor = std::make_unique<TestEditor> (core);
    const auto window = juce::pointer_sized_uint (openWindow (*editor).getNativeHandle());
    ASSERT_TRUE (pumpUntil ([&] { return editor->getTimerInterval() == 100; }));

    xserver::RequestRecorder recorder (window);
    if (! recorder.isRecording())
        GTEST_SKIP() << "the X server records no requests (no RECORD extension)";
    pumpUntil ([] { return false; }, 2000);
    auto requests = recorder.finish();

    // Twenty ticks in two seconds; one look a second, the edges give three.
    EXPECT_LE (requests[xserver::RequestRecorder::getProperty], 3);
    EXPECT_TRUE (editor->isTimerRunning());
}

TEST_F (EditorTickTest, AWindowTheWindowManagerMinimisesStopsTheTickWithinASecond)
{
    auto editor = std::make_unique<TestEditor> (core);
    const auto window = juce::pointer_sized_uint (openWindow (*editor).getNativeHandle());
    ASSERT_TRUE (pumpUntil ([&] { return editor->getTimerInterval() == 100; }));

    xserver::setWindowManagerState (window, true);
    EXPECT_TRUE (pumpUntil ([&] { return ! editor->isTimerRunning(); }, 2500));
}
}
