#include "framework/editor/TooltipPresence.h"
#include "support/UiTest.h"
#include "support/XServer.h"
#include "tests/framework/editor/TestEditor.h"

#include <memory>

// JUCE's tooltip window, while it exists, wakes the process eighteen times a
// second (its own timer and the desktop's pointer poll for its global mouse
// listener): the editors share one, there only while the pointer is over one
// of them and has moved lately.
namespace
{
class TooltipPresenceTest : public UiWindowTest
{
protected:
    TooltipPresenceTest()
    {
        for (auto* editor : { first.get(), second.get() })
        {
            editor->setScale (0.5);
            board.addAndMakeVisible (*editor);
        }
        second->setTopLeftPosition (first->getRight() + gap, 0);
        board.setSize (second->getRight() + gap, second->getHeight() + gap);
    }

    ~TooltipPresenceTest() override
    {
        first.reset();
        second.reset();
    }

    // Waits past the half second after which the presence looks where the
    // pointer went.
    void settle()
    {
        pumpUntil ([] { return false; }, 800);
    }

    // Where the first editor's New button is, in the window.
    juce::Point<float> newButtonCentre()
    {
        auto* button = first->headerParts().front();
        return board.getLocalPoint (button, button->getLocalBounds().getCentre()).toFloat();
    }

    static constexpr int gap = 60;
    TestProcessor core;
    juce::Component board;
    std::unique_ptr<TestEditor> first = std::make_unique<TestEditor> (core);
    std::unique_ptr<TestEditor> second = std::make_unique<TestEditor> (core);
};

TEST_F (TooltipPresenceTest, TheSharedWindowExistsOnlyWhileThePointerIsOverAnEditor)
{
    openWindow (board);
    EXPECT_EQ (first->getTooltipWindow(), nullptr);

    mouseMove ({ 20.0f, 20.0f });
    juce::Component::SafePointer<juce::TooltipWindow> window (first->getTooltipWindow());
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (second->getTooltipWindow(), window.getComponent());

    // Across the parts of one editor and on to the next, the same window.
    for (const auto spot : { juce::Point<float> (150.0f, 100.0f), juce::Point<float> (30.0f, 8.0f),
                             second->getBounds().getCentre().toFloat() })
    {
        mouseMove (spot);
        settle();
        EXPECT_EQ (window.getComponent(), first->getTooltipWindow()) << spot.toString();
    }

    // Between the editors, and out of the window.
    mouseMove ({ static_cast<float> (first->getRight() + gap / 2), 10.0f });
    settle();
    EXPECT_EQ (window, nullptr);
    EXPECT_EQ (first->getTooltipWindow(), nullptr);

    mouseMove ({ 20.0f, 20.0f });
    ASSERT_NE (first->getTooltipWindow(), nullptr);
    mouseMove ({ -40.0f, -40.0f });
    settle();
    EXPECT_EQ (first->getTooltipWindow(), nullptr);
}

// A window that is minimised or hidden under the pointer tells of no pointer
// leaving it.
TEST_F (TooltipPresenceTest, AWindowHiddenUnderThePointerTakesTheWindowWithIt)
{
    openWindow (board);
    mouseMove ({ 20.0f, 20.0f });
    ASSERT_NE (first->getTooltipWindow(), nullptr);

    board.getTopLevelComponent()->setVisible (false);
    settle();
    EXPECT_EQ (first->getTooltipWindow(), nullptr);
}

TEST_F (TooltipPresenceTest, TheLastEditorToCloseUnderThePointerTakesTheWindowWithIt)
{
    openWindow (board);
    mouseMove ({ 20.0f, 20.0f });
    juce::Component::SafePointer<juce::TooltipWindow> window (first->getTooltipWindow());
    ASSERT_NE (window, nullptr);

    second.reset();
    EXPECT_NE (window, nullptr);
    first.reset();
    EXPECT_EQ (window, nullptr);
}

// A user's pointer often rests on the panel: the window goes after a rest
// and comes back with the next move, and its tips still show.
TEST_F (TooltipPresenceTest, ThePointerRestingTakesTheWindowAwayAndTheNextMoveBringsItBack)
{
    // JUCE shows tips only in the active program; the X server's own pointer
    // waits outside, so that none of its events moves the test's mouse.
    juce::Desktop::setMousePosition ({ 1, 1 });
    const auto window = juce::pointer_sized_uint (openWindow (board).getNativeHandle());
    ASSERT_TRUE (focus (*first));
    const auto moved = juce::Time::getMillisecondCounter();
    mouseMove (newButtonCentre());
    ASSERT_NE (first->getTooltipWindow(), nullptr);
    // Resting past the tip's delay shows the tip, in the window that stays.
    ASSERT_TRUE (pumpUntil ([&] { return first->getTooltipWindow()->isVisible(); }));
    const auto sinceMoveMs = static_cast<int> (juce::Time::getMillisecondCounter() - moved);
    pumpUntil ([] { return false; }, TooltipPresence::restMs - 1000 - sinceMoveMs);
    ASSERT_NE (first->getTooltipWindow(), nullptr);

    ASSERT_TRUE (pumpUntil ([&] { return first->getTooltipWindow() == nullptr; }));

    // JUCE's own moves, at the place the pointer rests, are no motion; and
    // nobody asks the X server where the pointer is any more.
    juce::Desktop::getInstance().getMainMouseSource().triggerFakeMove();
    pumpUntil ([] { return false; }, 300);
    xserver::RequestRecorder recorder (window);
    pumpUntil ([] { return false; }, 1000);
    EXPECT_EQ (first->getTooltipWindow(), nullptr);
    if (recorder.isRecording())
    {
        EXPECT_EQ (recorder.finish()[xserver::RequestRecorder::queryPointer], 0);
    }

    mouseMove (newButtonCentre() + juce::Point<float> (1.0f, 0.0f));
    ASSERT_NE (first->getTooltipWindow(), nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return first->getTooltipWindow()->isVisible(); }));
}

// Whether a window is minimised is a round trip to the X server: the tooltip
// window, looking for a tip eight times a second, does not ask it.
TEST_F (TooltipPresenceTest, LookingForTipsAsksTheXServerForNoWindowProperty)
{
    const auto window = juce::pointer_sized_uint (openWindow (board).getNativeHandle());
    mouseMove (first->getBounds().getCentre().toFloat());
    ASSERT_NE (first->getTooltipWindow(), nullptr);
    // A tip that shows asks about its own new window: none comes here.
    first->getTooltipWindow()->setMillisecondsBeforeTipAppears (60000);
    // Past the look, half a second after the pointer crossed parts of the
    // window, at whether it is still over an editor.
    settle();

    xserver::RequestRecorder recorder (window);
    if (! recorder.isRecording())
        GTEST_SKIP() << "the X server records no requests (no RECORD extension)";
    pumpUntil ([] { return false; }, 1000);
    auto requests = recorder.finish();

    // Each of the two editors' ticks looks once a second.
    EXPECT_LE (requests[xserver::RequestRecorder::getProperty], 4);
    EXPECT_NE (first->getTooltipWindow(), nullptr);
}
}
