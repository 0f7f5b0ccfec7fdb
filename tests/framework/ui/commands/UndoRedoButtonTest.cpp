/*
 * Checks that the undo and redo buttons follow the processor's history by polling it once a frame.
 * A test records a parameter change, ticks the frame source by hand, and then looks at the
 * button's state, its repaints or its pixels. Clicks go to the processor at once and do not wait
 * for the poll.
 */
#include "framework/core/actions/ParameterActions.h"
#include "framework/ui/commands/UndoRedoButton.h"
#include "support/RepaintCounter.h"
#include "support/UiTest.h"
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/core/processor/TestProcessor.h"

namespace
{
// Counts instead of probing one spot, so the tests need not know where the icon's strokes lie.
int pixelsNear (const juce::Image& image, juce::Colour colour)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += coloursNear (image.getPixelAt (x, y), colour, 6) ? 1 : 0;
    return count;
}

class UndoRedoButtonTest : public UiTest
{
protected:
    UndoRedoButtonTest()
    {
        for (auto* button : { &undo, &redo })
        {
            button->setBounds (0, 0, 24, 24);
            button->setImageInsets (2, 2, 2, 2);
            button->setVisible (true);
        }
        // The two are built alike; this call alone makes one of them redo.
        redo.setRedo (true);
    }

    void change (float from, float to)
    {
        processor.performUndoable (std::shared_ptr<AbstractAction> (makeParamChangeAction (processor, 0, from, to)),
                                   false);
    }

    // The home exists before the processor is built and outlasts it. The buttons take references
    // to the frame source and the processor, so they come last.
    TemporaryHome home;
    TestProcessor processor;
    PerFrame frame;
    UndoRedoButton undo { frame, processor };
    UndoRedoButton redo { frame, processor };
};
}

TEST_F (UndoRedoButtonTest, SwitchesOnTheFrameAfterAnActionAndOnlyThenRepaints)
{
    auto& repaints = RepaintCounter::attachTo (undo);
    frame.tick();
    EXPECT_EQ (repaints.count, 0);
    EXPECT_GT (pixelsNear (paint (undo), juce::Colour (0x40d8d8d8)), 0);
    EXPECT_EQ (pixelsNear (paint (undo), juce::Colour (0xffd8d8d8)), 0);

    change (0.0f, 0.5f);
    // The action is recorded, but the button keeps its old state until the next tick.
    EXPECT_FALSE (undo.isAvailable());
    frame.tick();
    EXPECT_TRUE (undo.isAvailable());
    EXPECT_EQ (repaints.count, 1);
    EXPECT_GT (pixelsNear (paint (undo), juce::Colour (0xffd8d8d8)), 0);

    frame.tick();
    EXPECT_EQ (repaints.count, 1) << "nothing changed";
}

TEST_F (UndoRedoButtonTest, ClicksAskTheHandlerWhateverThePolledState)
{
    change (0.0f, 0.5f);
    undo.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_FLOAT_EQ (processor.getNormalized (0), 0.0f) << "undone before any frame polled";

    frame.tick();
    // The change was made and undone between two ticks, so the undo button never saw it, while
    // redo now has something to offer.
    EXPECT_FALSE (undo.isAvailable());
    EXPECT_TRUE (redo.isAvailable());
    redo.mouseDown (mouseEvent (redo, { 12, 12 }));
    redo.mouseUp (mouseEvent (redo, { 12, 12 }));
    EXPECT_FLOAT_EQ (processor.getNormalized (0), 0.5f);
}

TEST_F (UndoRedoButtonTest, HoverLightensOnlyAnAvailableButton)
{
    undo.mouseEnter (mouseEvent (undo, { 12, 12 }));
    EXPECT_EQ (pixelsNear (paint (undo), juce::Colour (0xffc0c0c0)), 0);
    // The pointer entered while nothing could be undone. The hover is remembered and shows once
    // the button becomes available, without a second enter.
    change (0.0f, 0.5f);
    frame.tick();
    EXPECT_GT (pixelsNear (paint (undo), juce::Colour (0xffc0c0c0)), 0);
}
