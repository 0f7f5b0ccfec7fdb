/*
 * Lights a plug icon for a short time after MIDI traffic. A signal just loads a frame counter;
 * perFrameUpdate counts both directions down and sets the active flags, and paint picks one of
 * four drawings made in the constructor.
 */
#include "framework/ui/meters/MidiIndicator.h"

#include "framework/ui/gfx/Recolouring.h"
#include "framework/ui/meters/MeterPainting.h"

namespace
{
std::unique_ptr<juce::Drawable> plug (juce::Colour outer, juce::Colour inner)
{
    return gfx::createIconWithColours ("framework/midi.svg", { { "outer", outer }, { "inner", inner } });
}

// Lowers the counter before testing it: 7 becomes 6 and is lit, 1 becomes 0 and is dark, so a
// signal lasts six frames. Zero stays zero.
bool countDown (int& frames) noexcept
{
    if (frames > 0)
        --frames;
    return frames > 0;
}
}

MidiIndicator::MidiIndicator (bool lightText, PerFrame& frame)
    : perFrame (frame)
{
    const juce::Colour outline (lightText ? 0xffa0a0a0 : 0xff202020);
    idle = plug (outline, outline);
    input = plug (outline, juce::Colour (0xff007ac8));
    output = plug (outline, juce::Colour (lightText ? 0xff007314 : 0xff1565c0));
    both = plug (outline, juce::Colour (0xfff27000));
    perFrame.addListener (this);
}

MidiIndicator::~MidiIndicator()
{
    perFrame.removeListener (this);
}

void MidiIndicator::perFrameUpdate()
{
    const auto wasInput = inputActive;
    const auto wasOutput = outputActive;
    inputActive = countDown (inputFrames);
    outputActive = countDown (outputFrames);
    if (inputActive != wasInput || outputActive != wasOutput)
        repaint();
    // Asks for more frames while something is lit, so that the countdown goes on to its end.
    if (inputActive || outputActive)
        perFrame.requestNextFrame();
}

void MidiIndicator::paint (juce::Graphics& g)
{
    const auto* drawing = idle.get();
    if (inputActive && outputActive)
        drawing = both.get();
    else if (inputActive)
        drawing = input.get();
    else if (outputActive)
        drawing = output.get();
    meters::drawIconInside (g, drawing, getLocalBounds(), 3);
}
