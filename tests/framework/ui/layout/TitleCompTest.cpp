/*
 * Checks the title bar and the container that puts it above some content. The bar is a row in
 * which added controls share the width with the title's label, so the expected bounds follow from
 * the row's margins of 4 and 6. Painted images show where a long title ends, a repaint counter
 * shows which changes matter, and the container is resized to see its content come and go.
 */
#include "framework/ui/layout/TitleComp.h"
#include "framework/ui/layout/TitleContainerComp.h"
#include "framework/ui/theme/Theme.h"
#include "support/RepaintCounter.h"
#include "support/UiTest.h"

namespace
{
class TitleCompTest : public UiTest
{
};

// Searches from the right and gives -1 if the colour is nowhere. The wide tolerance lets smoothed
// text match too.
int lastColumnOf (const juce::Image& image, juce::Colour colour)
{
    for (int x = image.getWidth(); --x >= 0;)
        for (int y = 0; y < image.getHeight(); ++y)
            if (coloursNear (image.getPixelAt (x, y), colour, 40))
                return x;
    return -1;
}
}

TEST_F (TitleCompTest, ControlsAtTheEndLeaveTheRestToTheTitle)
{
    TitleComp title;
    juce::TextButton close;
    // Index 0 places the button before the label, which then stretches over what is left: from 4
    // to 176 - 6 = 170, a width of 166.
    title.addItem (&close, RowLayout::Item (20, 20).setAlignEnd (true), 0);
    title.setSize (200, 30);

    EXPECT_EQ (close.getBounds(), juce::Rectangle<int> (176, 5, 20, 20));
    ASSERT_EQ (title.getNumChildComponents(), 2);
    EXPECT_EQ (title.getChildComponent (0)->getBounds(), juce::Rectangle<int> (4, 0, 166, 30));

    title.setSize (20, 30);
    EXPECT_FALSE (close.isVisible()) << "no room left";
}

TEST_F (TitleCompTest, ALongTitleIsCutAtTheLabelsEdge)
{
    TitleComp title;
    juce::TextButton close;
    title.addItem (&close, RowLayout::Item (40, 20).setAlignEnd (true), 0);
    // The search for the last text column passes over the button first, so its colour must not
    // resemble the text's.
    close.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff222530));
    title.setTitle ("Factory presets and a very long title that cannot fit");
    title.setSubtitle ("(subtitle)");
    title.setSize (200, 30);

    const auto image = paint (title);
    const auto lastText = lastColumnOf (image, theme::getColour (5));
    // The button begins at 200 - 4 - 40 = 156, and its margin of 6 ends the label at 150.
    EXPECT_GT (lastText, 140);
    EXPECT_LT (lastText, 150) << "the label ends where the button's margin begins";
}

TEST_F (TitleCompTest, TheLabelRepaintsOnlyForANewText)
{
    TitleComp title;
    title.setSize (200, 30);
    title.setVisible (true);
    auto& label = *title.getChildComponent (0);
    auto& repaints = RepaintCounter::attachTo (label);
    title.setTitle ("Presets");
    title.setTitle ("Presets");
    title.setSubtitle ("");
    title.setTextColour (theme::getColour (5));
    // Only the first title counts; the same title, an empty subtitle and the colour set last bring
    // no repaint.
    EXPECT_EQ (repaints.count, 1);
}

TEST_F (TitleCompTest, ContainerShorterThanTheBarShowsOnlyTheBar)
{
    auto content = std::make_unique<juce::Component>();
    // The container takes over the content, so a plain pointer is kept for looking at it later.
    auto* contentPointer = content.get();
    TitleContainerComp container (std::move (content));
    container.setSize (100, 20);
    // The bar keeps its 30 rows even in a container of 20, and the content is taken out
    // altogether, not just hidden.
    EXPECT_EQ (container.getTitleComp().getBounds(), juce::Rectangle<int> (0, 0, 100, 30));
    EXPECT_EQ (contentPointer->getParentComponent(), nullptr);

    container.setSize (100, 80);
    EXPECT_EQ (contentPointer->getParentComponent(), &container);
    EXPECT_TRUE (contentPointer->isVisible());
    EXPECT_EQ (contentPointer->getBounds(), juce::Rectangle<int> (0, 30, 100, 50));

    // The content moves at once, without another resize: 80 - 40 leaves it 40 rows.
    container.setHeaderHeight (40);
    EXPECT_EQ (contentPointer->getBounds(), juce::Rectangle<int> (0, 40, 100, 40));
}
