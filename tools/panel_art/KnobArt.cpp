/*
 * Draws the knob's pictures in memory with JUCE. The filmstrip is built from one base image
 * holding the parts that do not move, copied into each frame, with the value arc and pointer
 * painted over it at that frame's value. Sizes are fractions of half the frame, so the same
 * drawing works at any frame size. The shadow is drawn separately, in the panel's units times a
 * resolution, and shares nothing with the strip.
 */
#include "tools/panel_art/KnobArt.h"

#include <cmath>

namespace
{
// The knob turns through 270 degrees, from 7:30 to 4:30 on a clock face.
constexpr float minAngle = -0.75f * juce::MathConstants<float>::pi;
constexpr float maxAngle = 0.75f * juce::MathConstants<float>::pi;

const juce::Colour trackColour { 0xffc6bfb1 };
const juce::Colour valueColour { 0xffd33682 };
const juce::Colour capEdgeColour { 0xff1f1d1a };
const juce::Colour capColour { 0xff34312d };
const juce::Colour faceColour { 0xff3e3a35 };
const juce::Colour pointerColour { 0xfff4efe6 };

// Proportions of the frame's half size.
constexpr float arcRadius = 0.88f;
// Centred on the radius, the arc reaches 0.88 + 0.045 = 0.925 of the half size, which leaves a
// margin inside the frame.
constexpr float arcThickness = 0.09f;
constexpr float capRadius = 0.70f;
constexpr float faceRadius = 0.58f;
constexpr float pointerInner = 0.18f;
constexpr float pointerOuter = 0.53f;
constexpr float pointerThickness = 0.105f;

// Angles are in radians, clockwise from twelve o'clock. The result is an outline to be filled, and
// its round ends reach half the thickness past both angles.
juce::Path arcStroke (float centre, float radius, float thickness, float from, float to)
{
    juce::Path arc;
    arc.addCentredArc (centre, centre, radius, radius, 0.0f, from, to, true);
    juce::Path stroke;
    juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (stroke, arc);
    return stroke;
}

void fillCircle (juce::Graphics& g, float centre, float radius, juce::Colour colour)
{
    g.setColour (colour);
    g.fillEllipse (centre - radius, centre - radius, 2.0f * radius, 2.0f * radius);
}

juce::Image paintStatic (int frameSize)
{
    juce::Image image (juce::Image::ARGB, frameSize, frameSize, true);
    juce::Graphics g (image);
    const float half = 0.5f * static_cast<float> (frameSize);
    g.setColour (trackColour);
    g.fillPath (arcStroke (half, arcRadius * half, arcThickness * half, minAngle, maxAngle));
    fillCircle (g, half, capRadius * half, capEdgeColour);
    // The 0.05 left uncovered around this disc is what shows of the edge colour.
    fillCircle (g, half, (capRadius - 0.05f) * half, capColour);
    fillCircle (g, half, faceRadius * half, faceColour);
    return image;
}
}

void KnobArt::paintFrame (juce::Graphics& g, float size, float value)
{
    const float half = 0.5f * size;
    // Value 0 gives -135 degrees, 0.5 gives 0 (straight up) and 1 gives +135.
    const float angle = minAngle + value * (maxAngle - minAngle);
    // At 0 no arc is painted, so the first frame shows the bare track.
    if (value > 0.0f)
    {
        g.setColour (valueColour);
        g.fillPath (arcStroke (half, arcRadius * half, arcThickness * half, minAngle, angle));
    }
    const float dx = std::sin (angle);
    // Negated because y grows downwards: angle 0 must point up.
    const float dy = -std::cos (angle);
    juce::Path pointer;
    pointer.startNewSubPath (half + dx * pointerInner * half, half + dy * pointerInner * half);
    pointer.lineTo (half + dx * pointerOuter * half, half + dy * pointerOuter * half);
    juce::Path stroke;
    juce::PathStrokeType (pointerThickness * half, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (stroke, pointer);
    g.setColour (pointerColour);
    g.fillPath (stroke);
}

juce::Image KnobArt::renderFilmstrip (int frameSize)
{
    juce::Image strip (juce::Image::ARGB, frameSize * frameCount, frameSize, true);
    const juce::Image base = paintStatic (frameSize);
    juce::Graphics g (strip);
    for (int frame = 0; frame < frameCount; ++frame)
    {
        // Restores origin and clip after each frame; without it the offsets would add up from
        // frame to frame.
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (frame * frameSize, 0);
        g.reduceClipRegion (0, 0, frameSize, frameSize);
        g.drawImageAt (base, 0, 0);
        // Dividing by frameCount - 1 makes the last frame exactly 1: 255 / 255.
        paintFrame (g, static_cast<float> (frameSize),
                    static_cast<float> (frame) / static_cast<float> (frameCount - 1));
    }
    return strip;
}

juce::Image KnobArt::renderShadow (int pixelsPerUnit)
{
    // Light falls from the upper left: the shadow's centre sits 3 units right
    // of and 4 below the knob's, which is at (24, 24) of the knob's area.
    const float unit = static_cast<float> (pixelsPerUnit);
    // The image starts 4 units into the knob's area on both axes, so the centre lands at (23, 24)
    // here.
    const juce::Point<float> centre { (27.0f - 4.0f) * unit, (28.0f - 4.0f) * unit };
    const float radius = 24.0f * unit;
    juce::Image image (juce::Image::ARGB, 62 * pixelsPerUnit, 51 * pixelsPerUnit, true);
    juce::Graphics g (image);
    juce::ColourGradient gradient (juce::Colours::black, centre, juce::Colours::transparentBlack,
                                   centre.translated (radius, 0.0f), true);
    // Solid black out to 0.55 * 24 = 13.2 units, 35 percent at 18, then nothing at 24, which gives
    // the soft edge.
    gradient.addColour (0.55, juce::Colours::black);
    gradient.addColour (0.75, juce::Colours::black.withAlpha (0.35f));
    g.setGradientFill (gradient);
    g.fillEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
    return image;
}
