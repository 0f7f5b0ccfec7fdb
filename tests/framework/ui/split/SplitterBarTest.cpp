/*
 * Checks the splitter at two levels: SplitLayout alone, by the rectangles it gives to plain
 * components, and SplitterBar in a real window, driven by simulated pointer input. In the window
 * tests a drag changes the shared layout through the bar, the bar tells its listeners, and the
 * fixture, being one of them, lays the panes out again. A recorder turns the callbacks into
 * strings, so their order and positions can be compared in one line.
 */
#include "framework/ui/split/SplitterBar.h"

#include "support/UiTest.h"

#include <vector>

namespace
{
using SplitLayoutTest = UiTest;

// One row of the placement table. With fromFarEnd the position is the size of the first pane
// measured back from the right or bottom edge, so first lies beyond second.
struct Arrangement
{
    bool sideBySide, fromFarEnd;
    juce::Rectangle<int> first, bar, second;
};

TEST_F (SplitLayoutTest, PlacesPanesAndBarForEveryArrangement)
{
    // The bar overlaps both panes to be easier to grab. Side by side, the gap runs from 200 to 206
    // and the bar from 198 to 208, 2 px over each pane; stacked, it reaches 4 px over each, from
    // 196 to 210.
    const std::vector<Arrangement> table {
        { true, false, { 0, 0, 200, 80 }, { 198, 0, 10, 80 }, { 206, 0, 294, 80 } },
        { true, true, { 300, 0, 200, 80 }, { 292, 0, 10, 80 }, { 0, 0, 294, 80 } },
        { false, false, { 0, 0, 80, 200 }, { 0, 196, 80, 14 }, { 0, 206, 80, 294 } },
        { false, true, { 0, 300, 80, 200 }, { 0, 290, 80, 14 }, { 0, 0, 80, 294 } },
    };

    for (const auto& row : table)
    {
        SplitLayout layout (row.sideBySide, 6, 200, row.fromFarEnd, 0);
        layout.setBounds (row.sideBySide ? juce::Rectangle<int> (0, 0, 500, 80) : juce::Rectangle<int> (0, 0, 80, 500));
        juce::Component first, bar, second;
        layout.layOut (&first, &bar, &second);
        SCOPED_TRACE (juce::String (row.sideBySide ? "side by side" : "stacked") + (row.fromFarEnd ? ", far end" : ""));
        EXPECT_EQ (first.getBounds(), row.first);
        EXPECT_EQ (bar.getBounds(), row.bar);
        EXPECT_EQ (second.getBounds(), row.second);
    }
}

TEST_F (SplitLayoutTest, KeepsTheRequestedPositionThroughANarrowArea)
{
    SplitLayout layout (true, 6, 200, false, 0);
    // Only 150 - 6 = 144 px remain beside the gap, yet the request of 200 must survive, so that
    // widening the area brings it back.
    layout.setBounds ({ 0, 0, 150, 50 });
    EXPECT_EQ (layout.getPosition(), 144);
    EXPECT_EQ (layout.getRequestedPosition(), 200);

    juce::Component first, second;
    layout.layOut (&first, nullptr, &second);
    EXPECT_EQ (first.getBounds(), juce::Rectangle<int> (0, 0, 144, 50));
    // The squeezed-out pane starts after the gap and has no width, never a negative one.
    EXPECT_EQ (second.getBounds(), juce::Rectangle<int> (150, 0, 0, 50));

    layout.setBounds ({ 0, 0, 500, 50 });
    EXPECT_EQ (layout.getPosition(), 200);
}

TEST_F (SplitLayoutTest, LimitsKeepThePositionBetweenThem)
{
    SplitLayout layout (true, 6, 20, false, 50);
    layout.setBounds ({ 0, 0, 500, 50 });
    EXPECT_EQ (layout.getPosition(), 50);

    layout.setPosition (300);
    layout.setMaximumPosition (120);
    EXPECT_EQ (layout.getPosition(), 120);

    // A maximum under the minimum of 50 loses to it.
    layout.setMaximumPosition (30);
    EXPECT_EQ (layout.getPosition(), 50) << "never below the minimum";

    layout.setPosition (10);
    EXPECT_EQ (layout.getPosition(), 50);
}

class SplitterRecorder : public SplitterBar::Listener
{
public:
    void splitterDragStarted (SplitterBar&) override { events.add ("start"); }
    void splitterMoved (SplitterBar&, int position) override { events.add ("move " + juce::String (position)); }
    void splitterDragEnded (SplitterBar&) override { events.add ("end"); }

    juce::StringArray events;
};

class SplitterBarDrag : public UiWindowTest, public SplitterBar::Listener
{
protected:
    // The window opens once the base has made sure there is a display.
    void SetUp() override
    {
        UiWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Lower than the pointer positions used in the drag test, so that the limit takes effect
        // there.
        layout.setMaximumPosition (300);
        content.setSize (500, 100);
        content.addAndMakeVisible (first);
        content.addAndMakeVisible (bar);
        content.addAndMakeVisible (second);
        layout.setBounds (content.getLocalBounds());
        layout.layOut (&first, &bar, &second);
        bar.addListener (&recorder);
        // The bar does not move the panes itself; this listener does, in splitterMoved.
        bar.addListener (this);
        openWindow (content);
    }

    void splitterDragStarted (SplitterBar&) override {}
    void splitterMoved (SplitterBar&, int) override { layout.layOut (&first, &bar, &second); }
    void splitterDragEnded (SplitterBar&) override {}

    // Declared before the bar, which is built from it.
    SplitLayout layout { true, 6, 200, false, 0 };
    juce::Component content, first, second;
    SplitterBar bar { layout };
    SplitterRecorder recorder;
};

TEST_F (SplitterBarDrag, StopsAtTheMaximumButReportsWhereThePointerIs)
{
    // Pressing at 203 with the position at 200 keeps an offset of 3, so pointer 253 means 250 and
    // 403 means 400. Listeners get the unlimited 400 while the layout stops at 300.
    mouseDown ({ 203, 50 });
    mouseDrag ({ 253, 50 });
    mouseDrag ({ 403, 50 });
    mouseUp ({ 403, 50 });

    EXPECT_EQ (recorder.events.joinIntoString (", "), "start, move 250, move 400, end");
    EXPECT_EQ (layout.getPosition(), 300);
    EXPECT_EQ (first.getWidth(), 300);
}

TEST_F (SplitterBarDrag, IgnoresASecondSourceDuringADrag)
{
    mouseDown ({ 203, 50 });
    // The pen presses and moves while the mouse holds the bar; neither its move nor its release
    // may show up in the events.
    mouseDown ({ 203, 50 }, Source::pen);
    mouseDrag ({ 103, 50 }, Source::pen);
    mouseUp ({ 103, 50 }, Source::pen);
    mouseDrag ({ 223, 50 });
    mouseUp ({ 223, 50 });

    EXPECT_EQ (recorder.events.joinIntoString (", "), "start, move 220, end");
    EXPECT_EQ (layout.getPosition(), 220);
}

TEST_F (SplitterBarDrag, AListenerMayLeaveWhileBeingTold)
{
    class Leaver : public SplitterRecorder
    {
    public:
        void splitterDragStarted (SplitterBar& b) override
        {
            SplitterRecorder::splitterDragStarted (b);
            b.removeListener (this);
        }
    } leaver;
    bar.removeListener (&recorder);
    bar.addListener (&leaver);
    // Added again behind the leaver, so the list still has an entry to call after the one that
    // removes itself.
    bar.addListener (&recorder);

    mouseDown ({ 203, 50 });
    mouseUp ({ 203, 50 });
    EXPECT_EQ (leaver.events.joinIntoString (", "), "start");
    EXPECT_EQ (recorder.events.joinIntoString (", "), "start, end");
}
} // namespace
