#include "framework/ui/theme/Theme.h"
#include "framework/ui/lookandfeel/WexLookAndFeel.h"
#include "WexLook.h"
#include "support/UiTest.h"

namespace
{
// The horizontal extent of the pixels brighter than the background.
juce::Range<int> textExtent (const juce::Image& image)
{
    int left = image.getWidth();
    int right = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 128)
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x + 1);
            }
    return { left, juce::jmax (left, right) };
}

juce::Image drawItem (int height, bool isActive, bool isHighlighted, bool isTicked, const juce::String& text)
{
    juce::Image image (juce::Image::ARGB, 300, height, true);
    juce::Graphics g (image);
    look().drawPopupMenuItem (g, { 0, 0, 300, height }, false, isActive, isHighlighted, isTicked, false, text, {},
                              nullptr, nullptr);
    return image;
}

using WexMenus = UiTest;
} // namespace

TEST_F (WexMenus, IdealItemSizes)
{
    int width = 0;
    int height = 0;
    look().getIdealPopupMenuItemSize ("Item", false, 20, width, height);
    EXPECT_EQ (height, 28);
    EXPECT_EQ (width, look().getPopupMenuFont().getStringWidth ("Item") + 56);
    look().getIdealPopupMenuItemSize ("Item", false, 40, width, height);
    EXPECT_EQ (height, 40);
    look().getIdealPopupMenuItemSize ({}, true, 40, width, height);
    EXPECT_EQ (width, 50);
    EXPECT_EQ (height, 10);
}

TEST_F (WexMenus, LowItemsShrinkTheirFont)
{
    // 14 px is below 1.3 times the menu font's 15.29: the font drops to 14 / 1.3.
    const auto low = textExtent (drawItem (14, true, false, false, "Wwwwwwwwww")).getLength();
    const auto tall = textExtent (drawItem (40, true, false, false, "Wwwwwwwwww")).getLength();
    EXPECT_NEAR (float (low) / float (tall), (14.0f / 1.3f) / look().getPopupMenuFont().getHeight(), 0.05f);
}

TEST_F (WexMenus, DisabledItemsAreDrawnAtFortyPercent)
{
    // The tick of a ticked item shows the opacity best: it is one filled shape.
    const auto plain = drawItem (40, false, false, true, {});
    const auto tickCentre = juce::Point<int> (25, 20);
    EXPECT_NEAR (plain.getPixelAt (tickCentre.x, tickCentre.y).getAlpha(), 102, 3);

    const auto highlighted = drawItem (40, false, true, true, {});
    const auto expected = juce::Colour (0xff1565c0).interpolatedWith (juce::Colours::white, 0.4f);
    EXPECT_TRUE (coloursNear (highlighted.getPixelAt (tickCentre.x, tickCentre.y), expected, 3));
    EXPECT_TRUE (coloursNear (highlighted.getPixelAt (150, 20), juce::Colour (0xff1565c0)));
}

TEST_F (WexMenus, SeparatorIsOneDarkLineAcrossTheMiddle)
{
    juce::Image image (juce::Image::ARGB, 50, 10, true);
    {
        juce::Graphics g (image);
        look().drawPopupMenuItem (g, { 0, 0, 50, 10 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
    }
    EXPECT_EQ (image.getPixelAt (0, 5), juce::Colour (0xff1f1f27));
    EXPECT_EQ (image.getPixelAt (49, 5), juce::Colour (0xff1f1f27));
    EXPECT_EQ (image.getPixelAt (25, 4).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (25, 6).getAlpha(), 0);
}

// JUCE 7's menus draw through the *WithOptions calls; the V2 versions must
// reach the overrides above. A real menu, shown inside a parent component,
// proves it with no window of its own.
TEST_F (WexMenus, RealMenuIsDrawnByTheseOverrides)
{
    if (! displayOpened())
        return;
    juce::Component parent;
    parent.setSize (400, 300);
    juce::PopupMenu menu;
    menu.addSectionHeader ("Section");
    menu.addItem (1, "First");
    menu.addSeparator();
    menu.addItem (2, "Second", false);
    menu.showMenuAsync (
        juce::PopupMenu::Options().withParentComponent (&parent).withTargetScreenArea ({ 10, 10, 1, 1 }));

    ASSERT_EQ (parent.getNumChildComponents(), 1);
    auto& window = *parent.getChildComponent (0);
    // Border 2, the header (an item and half again: 42), items 28 high and
    // the separator 10.
    EXPECT_EQ (window.getHeight(), 2 + 42 + 28 + 10 + 28 + 2);
    // (A menu inside a parent gets JUCE's frame over its 2-px border.)
    const auto image = paint (window);
    EXPECT_EQ (image.getPixelAt (window.getWidth() - 3, 3), juce::Colour (0xff272731));
    EXPECT_EQ (image.getPixelAt (window.getWidth() / 2, 2 + 42 + 28 + 5), juce::Colour (0xff1f1f27));
    juce::PopupMenu::dismissAllActiveMenus();
}
