/*
 * Draws a rotary knob from picture strips. The setters here store a value and ask for a repaint
 * when it differs from the one held, so repeating a call costs no drawing. paint turns the
 * control's value into a frame number and uses that number for both the main strip, which
 * chooseFilmstrip picks anew at each paint, and the overlay.
 */
#include "framework/ui/controls/WexRotary.h"

#include "framework/ui/gfx/PixelScale.h"

void WexRotary::setKnobBounds (juce::Rectangle<int> bounds)
{
    if (bounds == knobArea)
        return;
    knobArea = bounds;
    repaint();
}

void WexRotary::setFilmstrips (const std::vector<juce::Image>& strips)
{
    std::vector<std::shared_ptr<FilmstripFrames>> frames;
    for (const auto& strip : strips)
        frames.push_back (FilmstripFrames::of (strip));
    // Compares pointers, so strips count as unchanged where FilmstripFrames::of hands back the
    // same objects in the same order.
    if (frames == filmstrips)
        return;
    filmstrips = std::move (frames);
    repaint();
}

void WexRotary::setOverlayFilmstrip (const juce::Image& strip, int frameWidth, int frameHeight)
{
    if (strip == overlay && frameWidth == overlayFrameWidth && frameHeight == overlayFrameHeight)
        return;
    overlay = strip;
    overlayFrameWidth = frameWidth;
    overlayFrameHeight = frameHeight;
    repaint();
}

void WexRotary::setLabel (const juce::String& text)
{
    if (text == caption)
        return;
    caption = text;
    repaint();
}

void WexRotary::setLabelBounds (juce::Rectangle<int> bounds)
{
    if (bounds == captionArea)
        return;
    captionArea = bounds;
    repaint();
}

void WexRotary::setLabelColour (juce::Colour colour)
{
    if (colour == captionColour)
        return;
    captionColour = colour;
    repaint (captionArea);
}

void WexRotary::setLabelFont (const juce::Font& font)
{
    if (font == captionFont)
        return;
    captionFont = font;
    repaint (captionArea);
}

FilmstripFrames* WexRotary::chooseFilmstrip() const
{
    if (filmstrips.empty())
        return nullptr;
    // Works in physical pixels: a knob 40 high at scale 1.5 needs 60, so of strips sized 32, 64
    // and 128 the 64 one is taken. This relies on the ascending order.
    const auto needed = float (knobArea.getHeight()) * gfx::physicalPixelScale (*this);
    for (const auto& strip : filmstrips)
        if (float (strip->getFrameSize()) >= needed)
            return strip.get();
    // No strip is large enough, so the last and largest is stretched.
    return filmstrips.back().get();
}

int WexRotary::getChosenFilmstripSize() const
{
    const auto* const strip = chooseFilmstrip();
    return strip != nullptr ? strip->getFrameSize() : 0;
}

void WexRotary::paint (juce::Graphics& g)
{
    // Truncates: 0.5 gives 127.5 and so frame 127, while 1.0 gives 255. The limit keeps values
    // outside 0 to 1 within the strip.
    const auto frame = juce::jlimit (0, numFrames - 1, int (getValue() * float (numFrames - 1)));
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    const auto area = knobArea.toFloat();

    if (auto* const strip = chooseFilmstrip())
        g.drawImage (strip->getFrame (frame), area);

    // Overlay frames lie side by side from the left: with a frame width of 64, frame 2 starts at x
    // 128.
    if (overlay.isValid() && overlayFrameWidth > 0 && overlayFrameHeight > 0)
        g.drawImage (overlay, knobArea.getX(), knobArea.getY(), knobArea.getWidth(), knobArea.getHeight(),
                     frame * overlayFrameWidth, 0, overlayFrameWidth, overlayFrameHeight);

    if (caption.isNotEmpty())
    {
        g.setColour (captionColour);
        g.setFont (captionFont);
        g.drawText (caption, captionArea, juce::Justification::centred, true);
    }

    paintValueText (g);
}
