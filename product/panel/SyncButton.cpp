/*
 * Prepares all six drawings of a switch when it is built, so that painting only has to pick one
 * from the toggle and mouse state. The two factory functions differ only in the drawing they name.
 */
#include "product/panel/SyncButton.h"

#include "framework/ui/gfx/Recolouring.h"
#include "framework/ui/ukit/ButtonImages.h"
#include "product/panel/PanelLayout.h"

SyncButton::SyncButton (const juce::String& svgResource)
{
    // The mouse states lighten the body only; the lit symbol stays as it is.
    const int lighten[] = { 0, 8, 16 };
    // Off drawings go to 0 to 2 and on drawings to 3 to 5, the order paint relies on.
    for (size_t state = 0; state < 3; ++state)
    {
        const auto off = ukit::buttonImages::shifted (juce::Colour (offColour), lighten[state]);
        const auto on = ukit::buttonImages::shifted (juce::Colour (onColour), lighten[state]);
        drawables[state] = gfx::createIcon (svgResource, off);
        drawables[state + 3] = gfx::createIconWithColours (
            svgResource, { { juce::String ("icon"), on }, { juce::String ("inner"), juce::Colour (onSymbolColour) } });
    }
    setSize (panel_layout::switchWidth, panel_layout::switchHeight);
}

std::unique_ptr<Widget> SyncButton::createTempoSync()
{
    return std::make_unique<SyncButton> ("plugin/sync.svg");
}

std::unique_ptr<Widget> SyncButton::createReverse()
{
    return std::make_unique<SyncButton> ("plugin/reverse.svg");
}

void SyncButton::paint (juce::Graphics& g)
{
    // Pressed is tested first, as the pointer is normally over a pressed button too. A pressed
    // switch that is on takes drawing 3 + 2 = 5.
    const size_t state = isDown() ? 2 : isOver() ? 1 : 0;
    const auto& drawable = drawables[(getState() ? 3 : 0) + state];
    if (drawable != nullptr)
        drawable->drawWithin (g, getLocalBounds().reduced (2).toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}
