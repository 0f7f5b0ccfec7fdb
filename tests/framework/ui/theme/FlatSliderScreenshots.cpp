/*
 * Draws three sliders on one board, idle, focused and disabled, and saves them as a single
 * picture. The focus has to come by a Tab press in an open window for the middle one.
 */
#include "framework/ui/theme/FlatSlider.h"

#include "tests/framework/ui/ScreenshotBoard.h"

namespace
{
class ZoomPercent : public LexicalConverter<double>
{
public:
    juce::String toString (double value) const override { return juce::String (value * 100.0) + "%"; }
    // Reading stops at the percent sign, so "150%" gives 1.5.
    std::optional<double> fromString (const juce::String& text) const override { return text.getDoubleValue() / 100.0; }
};

class FlatSliderScreenshots : public ScreenshotTest
{
protected:
    FlatSliderScreenshots()
    {
        board.setSize (340, 130);
        board.addCaption ("Flat sliders: idle, Tab-focused, disabled", { 10, 4, 320, 16 });
        for (int i = 0; i < 3; ++i)
        {
            auto& slider = sliders[i];
            slider.setMinimum (0.5, false);
            slider.setMaximum (2.0, false);
            slider.setInterval (0.1, false);
            slider.setDefaultValue (1.0);
            // Only the idle slider sits at its default value; the others show 1.5.
            slider.setValue (i == 0 ? 1.0 : 1.5, false);
            slider.setBounds (10, 26 + i * 34, 320, 24);
            board.addAndMakeVisible (slider);
        }
        sliders[2].setEnabled (false);
    }

    // Declared ahead of the sliders, which take its address, so it is destroyed after them.
    ZoomPercent percent;
    ScreenshotBoard board;
    theme::FlatSlider sliders[3] { { &percent, 40 }, { &percent, 40 }, { &percent, 40 } };
};
} // namespace

TEST_F (FlatSliderScreenshots, IdleFocusedDisabled)
{
    openWindow (board);
    ASSERT_TRUE (tabFocus (*sliders[0].getTextBox(), sliders[1]));
    // The text box clears its selection when told of the focus loss.
    pumpUntil ([] { return false; }, 100);
    shoot (board, "flat-slider-focused");
}
