/*
 * Draws two blocks with a splitter bar between them on a captioned board and saves the picture.
 */
#include "framework/ui/components/Block.h"
#include "framework/ui/split/SplitterBar.h"

#include "tests/framework/ui/ScreenshotBoard.h"

namespace
{
using SplitterScreenshot = ScreenshotTest;
}

TEST_F (SplitterScreenshot, SideBySide)
{
    ScreenshotBoard board;
    board.setSize (460, 220);
    board.addCaption ("Side by side, bar 6 px at 160: the gap is the bar", { 10, 6, 440, 16 });

    // Of the 440 px set below, the tree gets 160, the gap 6 and the presets the remaining 274.
    SplitLayout layout (true, 6, 160, false, 40);
    components::Block tree (juce::Colour (0xff2a2d38)), presets (juce::Colour (0xff30343f));
    SplitterBar bar (layout);
    board.addAndMakeVisible (tree);
    board.addAndMakeVisible (presets);
    board.addAndMakeVisible (bar);
    layout.setBounds ({ 10, 28, 440, 182 });
    layout.layOut (&tree, &bar, &presets);
    openWindow (board);
    shoot (board, "splitter-side-by-side");
}
