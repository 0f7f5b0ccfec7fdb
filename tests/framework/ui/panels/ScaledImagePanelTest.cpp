/*
 * Checks which of several pictures a panel chooses for its size on screen, and that the choice is
 * what gets painted. Zoom comes from transforms on the parents, so the panel's own bounds stay the
 * same while the pixels it needs grow. The chosen picture is the smallest one tall enough, or the
 * largest when none is. The remaining cases cover a panel given no list and one whose list was a
 * temporary.
 */
#include "framework/ui/panels/ScaledImagePanel.h"
#include "framework/ui/resources/ImageResourceHolder.h"
#include "support/UiTest.h"

#include <vector>

namespace
{
// The panel inside the editor: its body is drawn 1.584 times larger than
// its own coordinates, and the whole editor is zoomed on top of that.
struct ZoomedEditor
{
    // Both scales multiply on the way to the screen: at zoom 1.5 the panel is drawn 1.5 * 1.584 =
    // 2.376 times larger, so 158 becomes about 375.
    explicit ZoomedEditor (float zoom)
    {
        editor.setTransform (juce::AffineTransform::scale (zoom));
        body.setTransform (juce::AffineTransform::scale (1.584f));
        editor.addAndMakeVisible (body);
        body.addAndMakeVisible (panel);
    }

    // Members are destroyed in reverse order, so each child leaves its parent while that parent
    // still exists.
    juce::Component editor, body;
    ScaledImagePanel panel;
};

// Only the height varies, since that is what the choice is tested on; the width of 8 is narrower
// than the panels, so painting has to stretch it.
juce::Image solid (int height, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, 8, height, false);
    image.clear (image.getBounds(), colour);
    return image;
}

class ScaledImagePanelTest : public UiTest
{
};

struct Pick
{
    float zoom;
    const char* expected;
};
}

TEST_F (ScaledImagePanelTest, PicksTheSmallestBackgroundCoveringThePhysicalPixels)
{
    const juce::StringArray names { "sm", "md", "lg", "xl" };
    std::vector<juce::Image> backgrounds;
    for (const auto& name : names)
        backgrounds.push_back (ImageResourceHolder::getInstance()->getImage ("plugin/background--" + name + ".png"));

    // The panel is 158 high: 0.5 needs 125 pixels, 1 needs 250 (the small
    // one has 251), 1.5 needs 375, 3 needs 750, 4 needs 1001 (the largest
    // has 1002), and 5 more than any has.
    for (const auto& pick : { Pick { 0.5f, "sm" }, Pick { 1.0f, "sm" }, Pick { 1.5f, "md" }, Pick { 3.0f, "lg" },
                              Pick { 4.0f, "xl" }, Pick { 5.0f, "xl" } })
    {
        SCOPED_TRACE (pick.zoom);
        ZoomedEditor zoomed (pick.zoom);
        zoomed.panel.setBounds (8, 27, 499, 158);
        zoomed.panel.setImages (backgrounds);
        // Comparing juce::Image objects tests for the same shared pixel data, not equal-looking
        // pixels. The index relies on the backgrounds being loaded in the order of the names, and
        // on each expected name being in that list.
        EXPECT_EQ (zoomed.panel.getImageToPaint(), backgrounds[size_t (names.indexOf (pick.expected))]);
    }
}

TEST_F (ScaledImagePanelTest, PaintsThePickedPictureStretchedOverItsBounds)
{
    // For a panel 384 high, zoom 1 needs exactly 384 and takes red, 1.5 needs 576 and takes green,
    // 4 needs 1536 and takes white. Zoom 5 needs 1920, which none has, so white is used again.
    const std::vector<juce::Image> pictures { solid (384, juce::Colours::red), solid (768, juce::Colours::green),
                                              solid (1152, juce::Colours::blue), solid (1536, juce::Colours::white) };
    for (const auto& [zoom, colour] : { std::pair { 1.0f, juce::Colours::red },
                                        { 1.5f, juce::Colours::green },
                                        { 4.0f, juce::Colours::white },
                                        { 5.0f, juce::Colours::white } })
    {
        SCOPED_TRACE (zoom);
        juce::Component parent;
        parent.setTransform (juce::AffineTransform::scale (zoom));
        ScaledImagePanel panel;
        parent.addAndMakeVisible (panel);
        panel.setBounds (0, 0, 20, 384);
        panel.setImages (pictures);

        const auto image = paint (panel);
        // The first and last pixels of the 20 by 384 panel both carry the colour only if the 8
        // pixel wide picture is stretched across it.
        for (const auto& corner : { juce::Point { 0, 0 }, juce::Point { 19, 383 } })
            EXPECT_TRUE (coloursNear (image.getPixelAt (corner.x, corner.y), colour));
    }
}

TEST_F (ScaledImagePanelTest, WithNoPicturesItPaintsItsOwnImageOrNothing)
{
    ScaledImagePanel panel;
    panel.setBounds (0, 0, 10, 10);
    const auto blank = paint (panel);
    EXPECT_EQ (blank.getPixelAt (5, 5).getAlpha(), 0);

    panel.setImage (solid (10, juce::Colours::blue));
    EXPECT_TRUE (coloursNear (paint (panel).getPixelAt (5, 5), juce::Colours::blue));
}

TEST_F (ScaledImagePanelTest, KeepsItsPicturesAfterTheCallersListIsGone)
{
    ScaledImagePanel panel;
    panel.setBounds (0, 0, 10, 10);
    // The list is a temporary that dies at the end of this statement, before the paint below, so
    // the panel must hold the images itself.
    panel.setImages ({ solid (10, juce::Colours::green) });
    EXPECT_TRUE (coloursNear (paint (panel).getPixelAt (5, 5), juce::Colours::green));
}
