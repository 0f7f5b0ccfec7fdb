#include "tools/panel_art/PanelArt.h"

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

// Top-left corners of the knobs' 48 x 48 areas, in panel coordinates.
constexpr float knobs[][2] = {
    { 24, 24 }, { 79, 24 }, { 146, 24 }, { 202, 24 }, { 256, 24 }, { 324, 24 }, { 374, 24 }
};
constexpr float knobSize = 48.0f;
constexpr float seatRadius = 25.5f;

// Groups: noise and flutter | time, feedback, highpass | mix, volume, meters.
constexpr float dividers[] = { 136.5f, 313.5f };
constexpr float bandTop = 128.0f;
}

juce::Image PanelArt::render (int pixelHeight)
{
    const float scale = static_cast<float> (pixelHeight) / height;
    const int pixelWidth = juce::roundToInt (width * scale);
    juce::Image image (juce::Image::ARGB, pixelWidth, pixelHeight, true);
    juce::Graphics g (image);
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
        g.reduceClipRegion (outline);
        g.setColour (bandColour);
        g.fillRect (0.0f, bandTop, width, height - bandTop);
        g.setColour (dividerColour);
        g.fillRect (0.0f, bandTop, width, 1.0f);
        g.setColour (highlightColour);
        g.fillRect (0.0f, bandTop + 1.0f, width, 0.75f);
        g.fillRect (0.0f, 1.0f, width, 1.0f);
    }

    g.setColour (ventColour);
    for (int slot = 0; slot < 14; ++slot)
        g.fillRoundedRectangle (30.0f + 7.0f * static_cast<float> (slot), bandTop + 9.0f, 2.5f, 12.0f, 1.25f);

    for (const auto& knob : knobs)
    {
        const float cx = knob[0] + 0.5f * knobSize;
        const float cy = knob[1] + 0.5f * knobSize;
        g.setColour (seatRimColour);
        g.fillEllipse (cx - seatRadius, cy - seatRadius, 2.0f * seatRadius, 2.0f * seatRadius);
        g.setColour (seatColour);
        const float inner = seatRadius - 0.75f;
        g.fillEllipse (cx - inner, cy - inner + 0.5f, 2.0f * inner, 2.0f * inner - 0.5f);
    }

    for (const float x : dividers)
    {
        g.setColour (dividerColour);
        g.fillRect (x - 0.5f, 14.0f, 1.0f, 104.0f);
        g.setColour (highlightColour);
        g.fillRect (x + 0.5f, 14.0f, 0.75f, 104.0f);
    }

    // The recess the two output meters sit in.
    const juce::Rectangle<float> recess { 428.5f, 22.5f, 24.0f, 73.0f };
    g.setColour (recessRimColour);
    g.fillRoundedRectangle (recess.expanded (0.75f), 3.5f);
    g.setColour (recessColour);
    g.fillRoundedRectangle (recess, 3.0f);

    g.setColour (rimColour);
    g.drawRoundedRectangle (plate.reduced (0.5f), corner - 0.5f, 1.0f);

    paintScrew (g, { 11.0f, 11.0f }, 0.6f);
    paintScrew (g, { width - 11.0f, 11.0f }, 2.1f);
    paintScrew (g, { 11.0f, height - 11.0f }, 1.2f);
    paintScrew (g, { width - 11.0f, height - 11.0f }, 0.2f);
}

void PanelArt::paintScrew (juce::Graphics& g, juce::Point<float> centre, float slotAngle)
{
    constexpr float radius = 4.0f;
    g.setColour (screwRimColour);
    g.fillEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
    g.setColour (screwColour);
    const float inner = radius - 0.8f;
    g.fillEllipse (centre.x - inner, centre.y - inner, 2.0f * inner, 2.0f * inner);
    const juce::Point<float> along { std::cos (slotAngle) * inner, std::sin (slotAngle) * inner };
    g.setColour (slotColour);
    g.drawLine ({ centre - along, centre + along }, 1.1f);
}
