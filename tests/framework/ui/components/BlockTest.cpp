/*
 * Checks a plain coloured rectangle: its opacity, its hit testing and its fill. The fixture alias
 * takes the name Block for the suite, so the component is written with its namespace.
 */
#include "framework/ui/components/Block.h"

#include "support/UiTest.h"

namespace
{
using Block = UiTest;
}

TEST_F (Block, IsOpaqueOnlyWithAnOpaqueColour)
{
    EXPECT_FALSE (components::Block (juce::Colour (0x80000000)).isOpaque());
    EXPECT_TRUE (components::Block (juce::Colour (0xff000000)).isOpaque());
}

TEST_F (Block, ClicksPassThroughItButReachItsChildren)
{
    juce::Component parent, beneath, child;
    // JUCE components start out hidden, and getComponentAt finds nothing in a hidden one.
    parent.setVisible (true);
    components::Block block (juce::Colour (0xff202020));
    parent.setSize (100, 100);
    beneath.setBounds (0, 0, 100, 100);
    block.setBounds (0, 0, 100, 100);
    child.setBounds (10, 10, 20, 20);
    parent.addAndMakeVisible (beneath);
    parent.addAndMakeVisible (block);
    block.addAndMakeVisible (child);

    // Here only the block covers the component beneath, whereas (15, 15) lies in the child's
    // square from 10 to 30.
    EXPECT_EQ (parent.getComponentAt (60, 60), &beneath);
    EXPECT_EQ (parent.getComponentAt (15, 15), &child);
}

TEST_F (Block, FillsItselfWithItsColour)
{
    components::Block block (juce::Colour (0xff336699));
    block.setSize (10, 10);
    const auto image = paint (block);
    EXPECT_TRUE (coloursNear (image.getPixelAt (0, 0), juce::Colour (0xff336699)));
    EXPECT_TRUE (coloursNear (image.getPixelAt (9, 9), juce::Colour (0xff336699)));
}
