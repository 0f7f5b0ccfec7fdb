/*
 * Paints the panel's background in layout units, from the back forwards: plate, lower band, vents,
 * knob seats, dividers, meter recess, rim and screws. The order matters, as later shapes cover
 * earlier ones. Positions come mostly from the panel's layout constants, while colours and fine
 * line widths are set here. Rendering only picks the pixel size and a transform, then runs that
 * one painting routine.
 */
#include "tools/panel_art/PanelArt.h"

#include "product/panel/PanelLayout.h"

#include <cmath>

namespace
{
const juce::Colour plateColour { 0xffe7e2d7 };
const juce::Colour rimColour { 0xffc3bcad };
const juce::Colour highlightColour { 0xfff4f0e8 };
const juce::Colour seatColour { 0xffdfd9cd };
const juce::Colour seatRimColour { 0xffd3ccbf };
const juce::Colour dividerColour { 0xffcac3b4 };
const juce::Colour bandColour { 0xffddd7ca };
const juce::Colour ventColour { 0xffb8b1a2 };
const juce::Colour recessColour { 0xff2c2a27 };
const juce::Colour recessRimColour { 0xff8e887c };
const juce::Colour screwColour { 0xffd2ccbf };
const juce::Colour screwRimColour { 0xffa9a194 };
const juce::Colour slotColour { 0xff857e71 };

using namespace panel_layout;
}

juce::Image PanelArt::render (int pixelHeight)
{
    const float scale = static_cast<float> (pixelHeight) / height;
    // Rounded to whole pixels, so the width can differ slightly from the exact proportion.
    const int pixelWidth = juce::roundToInt (width * scale);
    juce::Image image (juce::Image::ARGB, pixelWidth, pixelHeight, true);
    juce::Graphics g (image);
    // The horizontal factor is taken from the rounded width, not from scale, so the plate fills
    // the image right to its last column.
    g.addTransform (juce::AffineTransform::scale (static_cast<float> (pixelWidth) / width, scale));
    paint (g);
    return image;
}

void PanelArt::paint (juce::Graphics& g)
{
    const juce::Rectangle<float> plate { 0.0f, 0.0f, width, height };
    constexpr float corner = 7.0f;
    g.setColour (plateColour);
    g.fillRoundedRectangle (plate, corner);

    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path outline;
        outline.addRoundedRectangle (plate, corner);
        // The band and lines below are plain rectangles across the full width; the clip keeps them
        // out of the transparent rounded corners.
        g.reduceClipRegion (outline);
        g.setColour (bandColour);
        g.fillRect (0.0f, bandTop, width, height - bandTop);
        g.setColour (dividerColour);
        g.fillRect (0.0f, bandTop, width, 1.0f);
        g.setColour (highlightColour);
        // Lies directly under the one-unit divider line, so the two read as a groove.
        g.fillRect (0.0f, bandTop + 1.0f, width, 0.75f);
        g.fillRect (0.0f, 1.0f, width, 1.0f);
    }

    // A corner radius of half the slot's width makes its ends full half circles.
    g.setColour (ventColour);
    for (int slot = 0; slot < ventSlots; ++slot)
        g.fillRoundedRectangle (ventSlot.x + ventPitch * static_cast<float> (slot), ventSlot.y, ventSlot.width,
                                ventSlot.height, 0.5f * ventSlot.width);

    for (const int knobX : knobXs)
    {
        // The layout gives the dial's left and top edges; half its size leads to the centre.
        const float cx = static_cast<float> (knobX) + 0.5f * static_cast<float> (dialSize);
        const float cy = static_cast<float> (knobY) + 0.5f * static_cast<float> (dialSize);
        g.setColour (seatRimColour);
        g.fillEllipse (cx - wellRadius, cy - wellRadius, 2.0f * wellRadius, 2.0f * wellRadius);
        g.setColour (seatColour);
        const float inner = wellRadius - 0.75f;
        // Starting 0.5 lower but ending at the same bottom leaves a rim of 1.25 at the top against
        // 0.75 at the bottom, so the seat looks sunken.
        g.fillEllipse (cx - inner, cy - inner + 0.5f, 2.0f * inner, 2.0f * inner - 0.5f);
    }

    for (const float x : dividerXs)
    {
        // The dark line and its highlight are centred on x as a pair.
        const float left = x - 0.5f * (dividerStroke + dividerHighlight);
        g.setColour (dividerColour);
        g.fillRect (left, dividerTop, dividerStroke, dividerBottom - dividerTop);
        g.setColour (highlightColour);
        g.fillRect (left + dividerStroke, dividerTop, dividerHighlight, dividerBottom - dividerTop);
    }

    // The recess the two output meters sit in, its rim inside its bounds.
    const juce::Rectangle<float> recess { housing.x, housing.y, housing.width, housing.height };
    g.setColour (recessRimColour);
    g.fillRoundedRectangle (recess, 3.5f);
    g.setColour (recessColour);
    g.fillRoundedRectangle (recess.reduced (0.75f), 3.0f);

    g.setColour (rimColour);
    // Inset by half the stroke, the one-unit line stays wholly inside the plate, and the corner
    // shrinks by as much to stay concentric. Drawn after the band, it covers the band's ends.
    g.drawRoundedRectangle (plate.reduced (0.5f), corner - 0.5f, 1.0f);

    // Each screw gets its own slot angle in radians, so the four do not look stamped.
    paintScrew (g, { screwInset, screwInset }, 0.6f);
    paintScrew (g, { width - screwInset, screwInset }, 2.1f);
    paintScrew (g, { screwInset, height - screwInset }, 1.2f);
    paintScrew (g, { width - screwInset, height - screwInset }, 0.2f);
}

void PanelArt::paintScrew (juce::Graphics& g, juce::Point<float> centre, float slotAngle)
{
    constexpr float radius = screwRadius;
    g.setColour (screwRimColour);
    g.fillEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
    g.setColour (screwColour);
    const float inner = radius - 0.8f;
    g.fillEllipse (centre.x - inner, centre.y - inner, 2.0f * inner, 2.0f * inner);
    // Half the slot as a vector: the line runs this far both ways from the centre and stops where
    // the rim begins.
    const juce::Point<float> along { std::cos (slotAngle) * inner, std::sin (slotAngle) * inner };
    g.setColour (slotColour);
    g.drawLine ({ centre - along, centre + along }, 1.1f);
}
