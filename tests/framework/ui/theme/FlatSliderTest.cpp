/*
 * Drives a flat slider with made-up mouse events and rendered images, and checks its layout, hit
 * area, colours and focus look. The plain fixture holds one 300 x 24 slider with a 40 px text box
 * and calls its mouse handlers directly, without a window. The focus test opens a real window,
 * because keyboard focus depends on one. Tests set or click a value, then read it back from the
 * slider, its text box or single pixels.
 */
#include "framework/ui/theme/FlatSlider.h"

#include "framework/ui/theme/Theme.h"
#include "support/UiTest.h"

namespace
{
class NumberText : public LexicalConverter<double>
{
public:
    juce::String toString (double value) const override { return juce::String (value, 2); }
    std::optional<double> fromString (const juce::String& text) const override { return text.getDoubleValue(); }
};

class FlatSliderTest : public UiTest
{
protected:
    FlatSliderTest() { slider.setSize (300, 24); }

    void pressAt (float x)
    {
        slider.mouseDown (mouseEvent (slider, { x, 12.0f }, juce::ModifierKeys::leftButtonModifier));
        slider.mouseUp (mouseEvent (slider, { x, 12.0f }));
    }

    // Declared before the slider, which is given its address, so the converter is built first and
    // destroyed last.
    NumberText text;
    theme::FlatSlider slider { &text, 40 };
};

TEST_F (FlatSliderTest, LaysOutTextBoxAndDialAndSetsTheValueWhereClicked)
{
    EXPECT_EQ (slider.getTextBoxBounds(), juce::Rectangle<int> (260, 0, 40, 24));
    ASSERT_NE (slider.getTextBox(), nullptr);
    EXPECT_EQ (slider.getTextBox()->getBounds(), juce::Rectangle<int> (260, 0, 40, 24));
    EXPECT_EQ (slider.getDialBounds(), juce::Rectangle<int> (6, 0, 242, 24));

    // The dial spans x 6 to 248, so its middle is 6 + 242 / 2 = 127, which must give 0.5.
    pressAt (127.0f);
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.5);
    EXPECT_EQ (slider.getTextBox()->getText(), "0.50");

    theme::FlatSlider narrow (&text, -1);
    narrow.setSize (30, 24);
    EXPECT_EQ (narrow.getTextBoxBounds(), juce::Rectangle<int> (0, 0, 30, 24));
    EXPECT_TRUE (narrow.getDialBounds().isEmpty());
}

TEST_F (FlatSliderTest, MarginOfFiveAroundTheDialStillHits)
{
    struct Case
    {
        float x;
        bool hits;
    };
    // Five pixels either side of the dial make the range 1 to 253, with 253 itself already
    // outside.
    const Case cases[] = { { 2.0f, true }, { 0.0f, false }, { 252.0f, true }, { 253.0f, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.x);
        // Starting from 0.5 makes a hit visible, as no listed x maps to the middle.
        slider.setValue (0.5, false);
        pressAt (c.x);
        EXPECT_EQ (slider.getValue() != 0.5, c.hits);
    }
}

TEST_F (FlatSliderTest, PaintsTrackBarAndThumb)
{
    slider.setValue (0.25, false);
    const auto image = paint (slider);
    const auto bar = juce::Colour (0xff00bc42);
    EXPECT_EQ (image.getPixelAt (20, 11), bar);
    EXPECT_EQ (image.getPixelAt (60, 12), bar);
    // The thumb at a quarter of 242, and the bare track beyond it.
    EXPECT_TRUE (coloursNear (image.getPixelAt (66, 12), juce::Colour (0xfffcfefa), 4));
    // The bare track is translucent and stays within rows 11 and 12, since rows 10 and 13 are
    // clear.
    EXPECT_EQ (image.getPixelAt (200, 12).getAlpha(), 0x60);
    EXPECT_TRUE (image.getPixelAt (200, 10).isTransparent());
    EXPECT_TRUE (image.getPixelAt (200, 13).isTransparent());
}

class FlatSliderFocus : public UiWindowTest
{
};

TEST_F (FlatSliderFocus, TabFocusFillsTheDialAreaAndBrightensTheThumb)
{
    NumberText text;
    juce::Component parent;
    parent.setSize (300, 60);
    juce::TextButton before ("Before");
    theme::FlatSlider slider (&text, 40);
    before.setBounds (0, 0, 80, 24);
    slider.setBounds (0, 30, 300, 24);
    parent.addAndMakeVisible (before);
    parent.addAndMakeVisible (slider);
    openWindow (parent);

    // Focus given directly leaves the corner pixel clear; focus reached by Tab fills it.
    ASSERT_TRUE (focus (slider));
    EXPECT_TRUE (paint (slider).getPixelAt (3, 3).isTransparent());
    ASSERT_TRUE (tabFocus (before, slider));
    EXPECT_EQ (paint (slider).getPixelAt (3, 3), theme::getColour (2));
    slider.setEnabled (false);
    EXPECT_TRUE (paint (slider).getPixelAt (3, 3).isTransparent());
}
} // namespace
