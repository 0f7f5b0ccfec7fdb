/*
 * Places and draws a horizontal slider on top of AbstractRotary. resized() divides the width
 * between the dial and the value's text box, and drawDial() maps the value to a fraction of the
 * dial's width, painting from back to front: focus background, track, value bar, thumb.
 */
#include "framework/ui/theme/FlatSlider.h"

#include "framework/core/util/NumericUtilities.h"
#include "framework/ui/theme/Theme.h"

namespace theme
{
FlatSlider::FlatSlider (const LexicalConverter<double>* converter, int textWidth)
    : AbstractRotary (converter),
      valueTextWidth (textWidth == -1 ? 58 : textWidth)
{
    setHitMargin (5);
    setDragDirection (1);
    setDragMode (1);
    setTextBoxVisible (true);
}

// The 6 px kept free at each end leave room for the thumb, whose radius is the hit margin of 5. At
// a width of 200 the box takes 142 to 200 and the dial 6 to 130. Each cut is limited to the width
// that remains, so a narrow slider ends with an empty dial.
void FlatSlider::resized()
{
    AbstractRotary::resized();

    auto area = getLocalBounds();
    if (isTextBoxVisible())
    {
        setTextBoxBounds (area.removeFromRight (juce::jmin (valueTextWidth, area.getWidth())));
        area.removeFromRight (juce::jmin (6, area.getWidth()));
    }
    area.removeFromRight (juce::jmin (6, area.getWidth()));
    area.removeFromLeft (juce::jmin (6, area.getWidth()));
    setDialBounds (area);
}

void FlatSlider::drawDial (juce::Graphics& g)
{
    const auto dial = getDialBounds().toFloat();
    const auto margin = float (getHitMargin());
    const auto centreY = (dial.getY() + dial.getHeight()) / 2.0f;
    const auto focused = hasFocusOutline();

    if (focused)
    {
        g.setColour (theme::getColour (2));
        // Reaches one margin past both ends, so it also lies behind the thumb at the minimum and
        // maximum.
        g.fillRect (dial.getX() - margin, dial.getY(), juce::jmax (dial.getWidth() + 2.0f * margin, 0.0f),
                    juce::jmax (dial.getHeight(), 0.0f));
    }

    g.setColour (juce::Colour (0x60606060));
    g.fillRect (dial.getX(), centreY - 1.0f, dial.getWidth(), 2.0f);

    const auto t = float (inverseLerp (getValue(), getMinimum(), getMaximum()));
    g.setColour (juce::Colour (0xff00bc42));
    g.fillRect (dial.getX(), centreY - 1.0f, juce::jmin (t * dial.getWidth(), dial.getWidth()), 2.0f);

    const juce::Colour thumb (0xfffcfefa);
    g.setColour (focused ? thumb.brighter (0.5f) : thumb);
    g.fillEllipse (dial.getX() + t * dial.getWidth() - margin, centreY - margin, 2.0f * margin, 2.0f * margin);
}
}
