#include "support/UiTest.h"
#include "tests/framework/editor/TestEditor.h"

#include <memory>

// JUCE's tooltip window, while it exists, wakes the process eighteen times a
// second (its own timer and the desktop's pointer poll for its global mouse
// listener): the editors share one, there only while the pointer is over one
// of them.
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
}
