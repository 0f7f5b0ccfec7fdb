/*
 * Paints panels into an image and reads back single pixels to check what was drawn. The image
 * panel is shown to work with two pictures: the one it draws, which callers may edit through
 * getImage(), and a kept one that restoreImage() brings back. The hit test needs no painting and
 * asks a parent component which child lies under a point. The container case covers plain
 * background filling.
 */
#include "framework/ui/panels/ContainerWidget.h"
#include "framework/ui/panels/ImagePanel.h"
#include "support/UiTest.h"

namespace
{
class ImagePanelTest : public UiTest
{
};
}

TEST_F (ImagePanelTest, DrawingIntoTheShownCopyLeavesThePictureGivenUntilRestored)
{
    // The last argument leaves the pixels uninitialised, so the clear below must come before
    // anything reads them.
    juce::Image picture (juce::Image::ARGB, 4, 4, false);
    picture.clear (picture.getBounds(), juce::Colours::red);
    ImagePanel panel;
    panel.setBounds (0, 0, 6, 6);
    panel.setImage (picture);

    panel.getImage().setPixelAt (1, 1, juce::Colours::blue);
    auto image = paint (panel);
    EXPECT_TRUE (coloursNear (image.getPixelAt (1, 1), juce::Colours::blue));
    EXPECT_TRUE (coloursNear (picture.getPixelAt (1, 1), juce::Colours::red));
    // The picture covers 0 to 3 on both axes of a 6 by 6 panel, so (5, 5) stays transparent unless
    // it is stretched.
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0) << "drawn at its own size";

    panel.restoreImage();
    EXPECT_TRUE (coloursNear (paint (panel).getPixelAt (1, 1), juce::Colours::red));
}

TEST_F (ImagePanelTest, FillingMakesAPictureOfThePanelsSize)
{
    ImagePanel panel;
    panel.setBounds (0, 0, 12, 7);
    panel.fillWithColour (juce::Colours::green);
    EXPECT_EQ (panel.getImage().getBounds(), juce::Rectangle<int> (12, 7));
    EXPECT_TRUE (coloursNear (paint (panel).getPixelAt (11, 6), juce::Colours::green));

    panel.getImage().setPixelAt (0, 0, juce::Colours::red);
    panel.restoreImage();
    // Restoring after a fill brings back neither the red pixel nor the green, but full
    // transparency.
    EXPECT_EQ (paint (panel).getPixelAt (0, 0).getAlpha(), 0) << "the kept picture is the cleared one";

    panel.fillWithColour (juce::Colours::transparentWhite);
    EXPECT_EQ (paint (panel).getPixelAt (3, 3).getAlpha(), 0);
}

TEST_F (ImagePanelTest, ClicksGoToItsChildrenOnly)
{
    juce::Component below;
    below.setBounds (0, 0, 40, 40);
    below.setVisible (true);
    ImagePanel panel;
    juce::Component child;
    below.addAndMakeVisible (panel);
    panel.setBounds (0, 0, 40, 40);
    panel.addAndMakeVisible (child);
    child.setBounds (0, 0, 10, 10);

    EXPECT_EQ (below.getComponentAt (5, 5), &child);
    // (20, 20) is inside the panel but outside its 10 by 10 child, so the hit falls through to the
    // component underneath.
    EXPECT_EQ (below.getComponentAt (20, 20), &below);
}

TEST_F (ImagePanelTest, ContainerFillsOnlyWithAnOpaqueColour)
{
    ContainerWidget container;
    container.setBounds (0, 0, 5, 5);
    container.setBackgroundColour (juce::Colour (0x00ffffff));
    EXPECT_EQ (paint (container).getPixelAt (2, 2).getAlpha(), 0);

    container.setBackgroundColour (juce::Colour (0xff202020));
    const auto image = paint (container);
    EXPECT_TRUE (coloursNear (image.getPixelAt (0, 0), juce::Colour (0xff202020)));
    EXPECT_TRUE (coloursNear (image.getPixelAt (4, 4), juce::Colour (0xff202020)));
}
