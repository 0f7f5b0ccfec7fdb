/*
 * Draws the toggle's current look from a table of drawings indexed by Slot. setDrawables fills the
 * table by resource name, and paint picks one entry from the on/off state and the mouse.
 */
#include "framework/ui/controls/SVGToggleButton.h"

#include "framework/ui/resources/SvgResourceHolder.h"

SVGToggleButton::SVGToggleButton()
{
    // The rendered look is cached as an image, so a change becomes visible only after a repaint.
    setBufferedToImage (true);
}

void SVGToggleButton::setDrawables (const juce::String& offName, const juce::String& offOverName,
                                    const juce::String& offPressedName, const juce::String& onName,
                                    const juce::String& onOverName, const juce::String& onPressedName)
{
    // The order must match Slot, because the loop index is used directly as the slot.
    const std::array<const juce::String*, 6> names { &offName, &offOverName, &offPressedName,
                                                     &onName,  &onOverName,  &onPressedName };
    for (size_t slot = 0; slot < names.size(); ++slot)
        if (names[slot]->isNotEmpty())
            drawables[slot] = SvgResourceHolder::getInstance()->getDrawable (*names[slot]);
    repaint();
}

void SVGToggleButton::paint (juce::Graphics& g)
{
    const auto base = getState() ? on : off;
    const auto pressedSlot = getState() ? onPressed : offPressed;
    const auto overSlot = getState() ? onOver : offOver;
    // Pressed comes before over, and a missing over drawing falls back to the plain one for the
    // state.
    const juce::Drawable* drawable = nullptr;
    if (isDown())
        drawable = drawables[size_t (pressedSlot)].get();
    else if (isOver() && drawables[size_t (overSlot)] != nullptr)
        drawable = drawables[size_t (overSlot)].get();
    else
        drawable = drawables[size_t (base)].get();

    if (drawable != nullptr)
        drawable->drawWithin (g, getContentBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}
